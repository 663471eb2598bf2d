#include "standin/runtime/stdio_channel.h"

#include <cstdio>
#include <iostream>

#include "standin/channel/json_line.h"

namespace standin {

StdioChannel::StdioChannel() {
  PrepareStandardStreams();
}

bool StdioChannel::ReadLine(std::string& line) {
  if (closed_ || !std::getline(std::cin, line)) {
    closed_ = true;
    return false;
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

void StdioChannel::Write(const Json::Value& object) {
  const std::string line = standin::JsonLine(object);
  if (closed_)
    return;
  if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() ||
      std::fflush(stdout) != 0) {
    closed_ = true;
  }
}

}  // namespace standin
