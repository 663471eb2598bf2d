/*
 * Turns blocks of standard input into lines and JSON objects into flushed output lines, with
 * closed_ ending both directions.
 */
#include "standin/runtime/stdio_channel.h"

#include <cstdio>

#include "standin/channel/json_line.h"

namespace standin {

StdioChannel::StdioChannel() {
  PrepareStandardStreams();
}

bool StdioChannel::ReadLine(std::string& line) {
  while (!closed_) {
    if (input_.Next(line))
      return true;
    if (input_ended_) {
      // The last line may have no line end.
      line = input_.TakeRest();
      // Judged before the carriage return is removed, so a last line of only "\r" still counts as
      // an empty line. The channel stays open for the answer to the last line.
      closed_ = line.empty();
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      return !closed_;
    }
    char block[LineReader::kBlockSize];
    const size_t got = ReadStandardInput(block, sizeof(block));
    input_.Append(block, got);
    input_ended_ = got == 0;
  }
  return false;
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
