#ifndef HOST_LOOPBACK_HTTP_SERVER_H_
#define HOST_LOOPBACK_HTTP_SERVER_H_

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace host {

// A small HTTP server on 127.0.0.1 for pages a test or a scenario loads: it
// answers GET with the page set for the path (text/html, UTF-8) or 404, one
// answer a connection, from a thread of its own until it is destroyed.
// Bounded: at most kMaxConnections at once, requests of at most
// kMaxRequestBytes, connections idle for kIdleSeconds closed.
class LoopbackHttpServer {
 public:
  static constexpr int kMaxConnections = 32;
  static constexpr size_t kMaxRequestBytes = 16 * 1024;
  static constexpr int kIdleSeconds = 10;

  LoopbackHttpServer() = default;
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer();

  // Listens on a free port (or |port|) and starts serving; false with
  // |error| when it cannot.
  bool Start(std::string* error, int port = 0);

  // "http://127.0.0.1:PORT", the origin of its pages.
  std::string origin() const;
  int port() const { return port_; }

  // Serves |body| at |path| ("/page.html") from now on.
  void SetPage(const std::string& path, const std::string& body);

 private:
  void Serve();
  std::string Answer(const std::string& request);

  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> pages_;
};

}  // namespace host

#endif  // HOST_LOOPBACK_HTTP_SERVER_H_
