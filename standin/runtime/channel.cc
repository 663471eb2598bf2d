/*
 * Reads command lines from standard input and writes each answer as one JSON line to standard
 * output; the end of input or a failed write closes the channel for good, in both directions.
 */
#include "standin/runtime/channel.h"

#include <cstdio>
#include <iostream>

#include "standin/channel/json_line.h"

namespace cef_runtime {

Channel::Channel() {
  PrepareStandardStreams();
}

bool Channel::ReadLine(std::string& line) {
  if (closed_ || !std::getline(std::cin, line)) {
    closed_ = true;
    return false;
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

void Channel::Write(const Json::Value& object) {
  const std::string line = cef_channel::JsonLine(object);
  if (closed_)
    return;
  if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() ||
      std::fflush(stdout) != 0) {
    closed_ = true;
  }
}

}  // namespace cef_runtime
