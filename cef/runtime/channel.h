#ifndef CEF_RUNTIME_CHANNEL_H_
#define CEF_RUNTIME_CHANNEL_H_

#include <string>

#include <json/value.h>

namespace cef_runtime {

// The host's channel: one JSON object a line, UTF-8, commands on standard
// input, answers and events on standard output.
class Channel {
 public:
  Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // The next line without its line end; false at the end of input.
  bool ReadLine(std::string& line);
  // Writes |object| as one line and flushes it.
  void Write(const Json::Value& object);
};

// Puts standard input and output in binary mode where the platform has text
// modes.
void PrepareStandardStreams();

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_CHANNEL_H_
