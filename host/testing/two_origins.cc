/*
 * Starts two loopback servers and gives both the same two pages; the second start is tried only if
 * the first succeeds.
 */
#include "host/testing/two_origins.h"

namespace host {

TwoOrigins::TwoOrigins(const std::string& frame_script) {
  started_ = app_.Start(&error_) && other_.Start(&error_);
  for (LoopbackHttpServer* server : {&app_, &other_}) {
    server->SetPage("/frame.html",
                    "<p>frame</p><script>" + frame_script + "</script>");
    server->SetPage("/blank.html", "<p>blank</p>");
  }
}

}  // namespace host
