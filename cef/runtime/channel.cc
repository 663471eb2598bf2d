/*
 * Exchanges lines with the host over the standard streams, which the constructor prepares before
 * the first read or write.
 */
#include "cef/runtime/channel.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include <json/writer.h>

namespace cef_runtime {

Channel::Channel() {
  PrepareStandardStreams();
}

bool Channel::ReadLine(std::string& line) {
  if (!std::getline(std::cin, line))
    return false;
  // A line ending in CR LF thus reads the same as one ending in LF.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

void Channel::Write(const Json::Value& object) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::string line = Json::writeString(builder, object) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace cef_runtime
