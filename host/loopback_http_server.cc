#include "host/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace host {

namespace {

struct Connection {
  int fd;
  std::string request;
  // When the connection was accepted or last sent something; the idle limit counts from here.
  std::chrono::steady_clock::time_point since;
};

// Writes all of |text| to the socket |fd|; false when it cannot.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would end the process by default.
    const ssize_t written =
        send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    // send may take only part of the text, so the loop goes on from where it stopped.
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

LoopbackHttpServer::~LoopbackHttpServer() {
  if (thread_.joinable()) {
    const char byte = 0;
    // The byte's value does not matter: Serve stops as soon as the pipe is readable.
    while (write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : {listener_, stop_[0], stop_[1]}) {
    if (fd >= 0)
      close(fd);
  }
}

bool LoopbackHttpServer::Start(std::string* error, int port) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof(address);
  // A fixed port is free again at once after an earlier run.
  const int reuse = 1;
  if (listener_ >= 0)
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  // The checks run in order and stop at the first failure, so errno belongs to that step. With
  // port 0 the system picks a free port, and getsockname reads back which one.
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, kMaxConnections) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) !=
          0 ||
      pipe2(stop_, O_CLOEXEC) != 0) {
    *error = std::string("loopback server: ") + strerror(errno);
    return false;
  }
  port_ = ntohs(address.sin_port);
  // Started last, since the thread uses the listener and the pipe from its first poll.
  thread_ = std::thread(&LoopbackHttpServer::Serve, this);
  return true;
}

std::string LoopbackHttpServer::origin() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::SetPage(const std::string& path,
                                 const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  pages_[path] = body;
}

std::string LoopbackHttpServer::Answer(const std::string& request) {
  // "GET /path HTTP/1.1": the path without its query.
  std::string path;
  if (request.compare(0, 4, "GET ") == 0) {
    // For "GET /a?x=1 HTTP/1.1" the space is found at 10, giving the 6 characters "/a?x=1", and
    // the next line cuts that to "/a". Other methods leave the path empty.
    path = request.substr(4, request.find(' ', 4) - 4);
    path = path.substr(0, path.find('?'));
  }
  std::string body;
  bool found = false;
  {
    // The body is copied under the lock, so SetPage is not held up while the answer is sent.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto page = pages_.find(path);
    if (page != pages_.end()) {
      body = page->second;
      found = true;
    }
  }
  return std::string(found ? "HTTP/1.1 200 OK\r\n"
                           : "HTTP/1.1 404 Not Found\r\n") +
         "Content-Type: text/html; charset=utf-8\r\n"
         "Cache-Control: no-store\r\n"
         "Connection: close\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

void LoopbackHttpServer::Serve() {
  std::vector<Connection> connections;
  while (true) {
    std::vector<pollfd> polled = {{stop_[0], POLLIN, 0}};
    // When full, the listener is left out of the poll, and new clients wait in its backlog until a
    // connection closes.
    if (connections.size() < static_cast<size_t>(kMaxConnections))
      polled.push_back({listener_, POLLIN, 0});
    // This is 2 when the listener is polled and 1 when it is not; connection i then sits at this
    // index plus i.
    const size_t first_connection = polled.size();
    for (const Connection& connection : connections)
      polled.push_back({connection.fd, POLLIN, 0});
    // The one-second timeout lets idle connections be closed even when no socket has anything to
    // report.
    if (poll(polled.data(), polled.size(), 1000) < 0 && errno != EINTR)
      break;
    if (polled[0].revents)
      break;
    const auto now = std::chrono::steady_clock::now();
    std::vector<Connection> open;
    for (size_t i = 0; i < connections.size(); ++i) {
      Connection& connection = connections[i];
      bool done = false;
      if (polled[first_connection + i].revents) {
        char buffer[4096];
        const ssize_t got = recv(connection.fd, buffer, sizeof(buffer), 0);
        // Zero means the client closed its side, negative an error; either way the connection ends
        // without an answer.
        if (got <= 0) {
          done = true;
        } else {
          connection.request.append(buffer, static_cast<size_t>(got));
          connection.since = now;
          // A blank line ends the headers. They may arrive in several pieces, so the search covers
          // everything collected so far.
          if (connection.request.find("\r\n\r\n") != std::string::npos) {
            WriteAll(connection.fd, Answer(connection.request));
            done = true;
          } else if (connection.request.size() > kMaxRequestBytes) {
            done = true;
          }
        }
      } else if (now - connection.since > std::chrono::seconds(kIdleSeconds)) {
        done = true;
      }
      if (done)
        close(connection.fd);
      else
        open.push_back(std::move(connection));
    }
    connections = std::move(open);
    // Accepting comes after the loop above because a new connection has no entry in this round's
    // poll results. Without the check for 2, entry 1 could belong to a connection, or not exist.
    if (first_connection == 2 && polled[1].revents) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0)
        connections.push_back({fd, std::string(), now});
    }
  }
  for (const Connection& connection : connections)
    close(connection.fd);
}

}  // namespace host
