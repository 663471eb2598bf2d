#ifndef HOST_CEF_BROWSER_BROWSER_CHANNEL_H_
#define HOST_CEF_BROWSER_BROWSER_CHANNEL_H_

#include <windows.h>

#include <deque>
#include <optional>
#include <string>

#include <json/value.h>

namespace host {

// The browser process's side of the channel to render-host: commands come as
// lines on standard input, read by a thread of their own; answers and
// events go out as JSON lines on standard output, from any thread. It lives
// as long as the process: its reading thread does.
class BrowserChannel {
 public:
  BrowserChannel();
  BrowserChannel(const BrowserChannel&) = delete;
  BrowserChannel& operator=(const BrowserChannel&) = delete;

  // Starts the reading thread; false when it cannot.
  bool StartReading();

  // Signalled while lines wait to be taken.
  HANDLE line_waiting() const { return line_waiting_; }

  // A line read from the input; |closed|: the input ended instead.
  struct Line {
    std::string text;
    bool closed = false;
  };
  // The next line read, if one is waiting.
  std::optional<Line> TakeLine();

  // Writes VALUE as one line and flushes it.
  void Write(const Json::Value& value);

  // Writes LINE (a standin::JsonLine) past the C library, unless another writer
  // holds the channel for long: for a process whose other threads may hold
  // the library's locks.
  void WriteLineUnbuffered(const std::string& line);

 private:
  static DWORD WINAPI ReadThread(void* channel);
  void Read();
  void Push(Line line);

  CRITICAL_SECTION lines_lock_;
  std::deque<Line> lines_;
  HANDLE line_waiting_;
  CRITICAL_SECTION write_lock_;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_BROWSER_CHANNEL_H_
