/*
 * Runs the server inside the test program and talks to it over plain sockets, so the checks see
 * the raw answer, status line and headers included. The helper opens a new connection for each
 * request and reads until the other side closes, which fits a server that gives one answer a
 * connection. The test starts the server on a free port, sends a table of requests, then lets the
 * server go out of scope and tries the same port again.
 */
#include "host/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace host {
namespace {

// The whole answer to |request| from 127.0.0.1:|port|; none when nobody
// listens.
std::optional<std::string> Fetch(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) !=
      0) {
    close(fd);
    return std::nullopt;
  }
  // With MSG_NOSIGNAL a connection the server has already closed gives an error here instead of a
  // SIGPIPE that would end the test program.
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  ssize_t got;
  // Both the end of the stream (0) and an error such as a reset (-1) end the loop, so a connection
  // dropped without an answer gives an empty string, not nullopt.
  while ((got = recv(fd, buffer, sizeof(buffer), 0)) > 0)
    answer.append(buffer, static_cast<size_t>(got));
  close(fd);
  return answer;
}

TEST(LoopbackHttpServerTest, ServesItsPagesUntilDestroyed) {
  // Declared outside the server's scope because the last check needs the port after the server is
  // gone.
  int port = 0;
  {
    LoopbackHttpServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    port = server.port();
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(port), server.origin());
    server.SetPage("/a.html", "<p>\xC3\xA9</p>");
    const struct {
      const char* request;
      const char* status;
      const char* body;
    } kCases[] = {
        {"GET /a.html HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK",
         "<p>\xC3\xA9</p>"},
        {"GET /a.html?x=1 HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK",
         "<p>\xC3\xA9</p>"},
        {"GET /b.html HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"POST /a.html HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        // Closed without an answer: no end of the header in sight.
        {"", "", ""},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.request);
      std::string request = c.request;
      // The empty entry becomes 16384 + 4096 = 20480 bytes of 'x': over the request limit and
      // without the blank line that ends a header.
      if (request.empty())
        request.assign(LoopbackHttpServer::kMaxRequestBytes + 4096, 'x');
      const std::optional<std::string> answer = Fetch(port, request);
      ASSERT_TRUE(answer);
      if (*c.status == 0) {
        EXPECT_EQ("", *answer);
        continue;
      }
      EXPECT_EQ(0u, answer->find(c.status)) << *answer;
      EXPECT_NE(std::string::npos,
                answer->find("Content-Type: text/html; charset=utf-8\r\n"));
      // The body starts after the first blank line, whose "\r\n\r\n" is 4 bytes long; for the 404
      // cases it must be empty.
      EXPECT_EQ(c.body, answer->substr(answer->find("\r\n\r\n") + 4));
    }
  }
  EXPECT_FALSE(Fetch(port, "GET /a.html HTTP/1.1\r\n\r\n"));
}

}  // namespace
}  // namespace host
