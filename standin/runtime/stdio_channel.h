#ifndef STANDIN_RUNTIME_STDIO_CHANNEL_H_
#define STANDIN_RUNTIME_STDIO_CHANNEL_H_

#include <stddef.h>

#include <string>

#include <json/value.h>

#include "standin/channel/line_reader.h"

namespace standin {

// The host's channel: one JSON object a line, UTF-8, commands on standard
// input, answers and events on standard output. It is closed when either
// direction is: at the end of input, or once a write fails because the host
// no longer reads.
class StdioChannel {
 public:
  StdioChannel();
  StdioChannel(const StdioChannel&) = delete;
  StdioChannel& operator=(const StdioChannel&) = delete;

  // The next line without its line end; false once the channel is closed.
  bool ReadLine(std::string& line);
  // Writes |object| as one line and flushes it; a failure closes the
  // channel.
  void Write(const Json::Value& object);

 private:
  LineReader input_;
  bool input_ended_ = false;
  bool closed_ = false;
};

// Reads up to SIZE bytes of standard input into BUFFER, as many as have
// come: their count, 0 at the end of the input or on an error.
size_t ReadStandardInput(char* buffer, size_t size);

// Puts standard input and output in binary mode where the platform has text
// modes; makes a write to a pipe nobody reads fail instead of raising
// SIGPIPE where the platform has signals.
void PrepareStandardStreams();

}  // namespace standin

#endif  // STANDIN_RUNTIME_STDIO_CHANNEL_H_
