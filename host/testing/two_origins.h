#ifndef HOST_TESTING_TWO_ORIGINS_H_
#define HOST_TESTING_TWO_ORIGINS_H_

#include <string>

#include "host/loopback_http_server.h"

namespace host {

// Two loopback origins, the application's and another one, each serving
// /frame.html, a page that runs FRAME_SCRIPT, and /blank.html; started()
// says whether both could be.
class TwoOrigins {
 public:
  explicit TwoOrigins(const std::string& frame_script);

  bool started() const { return started_; }
  // Why they did not start.
  const std::string& error() const { return error_; }
  LoopbackHttpServer& app() { return app_; }
  LoopbackHttpServer& other() { return other_; }

 private:
  LoopbackHttpServer app_;
  LoopbackHttpServer other_;
  std::string error_;
  bool started_ = false;
};

}  // namespace host

#endif  // HOST_TESTING_TWO_ORIGINS_H_
