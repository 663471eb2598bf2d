/*
 * Carries lines between the standard streams and the rest of the program. A reader thread splits
 * the input into lines and queues them under one lock, with an event that stays set while any
 * wait; a taker drains the queue until it gets nothing. Output goes out one JSON line at a time
 * under a second lock, so lines from different threads don't mix.
 */
#include "host/cef_browser/channel.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include "cef/channel/json_line.h"

#include "host/cef_browser/try_enter_win.h"

namespace cef_browser {

namespace {

// How long an unbuffered write waits for another writer.
constexpr DWORD kUnbufferedWaitMs = 200;

}  // namespace

Channel::Channel() : line_waiting_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  InitializeCriticalSection(&lines_lock_);
  InitializeCriticalSection(&write_lock_);
  // Lines are UTF-8 and end in "\n" only.
  _setmode(_fileno(stdin), _O_BINARY);
  // In text mode the C library would write each "\n" as "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
}

bool Channel::StartReading() {
  HANDLE thread = CreateThread(nullptr, 0, &ReadThread, this, 0, nullptr);
  if (!thread)
    return false;
  CloseHandle(thread);
  return true;
}

std::optional<Channel::Line> Channel::TakeLine() {
  EnterCriticalSection(&lines_lock_);
  std::optional<Line> line;
  if (!lines_.empty()) {
    line = std::move(lines_.front());
    lines_.pop_front();
  }
  // Done under the lock that Push also holds when it sets the event: a line pushed between the
  // check and the reset would otherwise wait unsignalled.
  if (lines_.empty())
    ResetEvent(line_waiting_);
  LeaveCriticalSection(&lines_lock_);
  return line;
}

void Channel::Write(const Json::Value& value) {
  const std::string line = cef_channel::JsonLine(value);
  EnterCriticalSection(&write_lock_);
  fwrite(line.data(), 1, line.size(), stdout);
  fflush(stdout);
  LeaveCriticalSection(&write_lock_);
}

void Channel::WriteLineUnbuffered(const std::string& line) {
  // Every Write flushes before it lets the lock go: nothing waits in the
  // library's buffer.
  if (!TryEnterWithin(&write_lock_, kUnbufferedWaitMs))
    return;
  DWORD written = 0;
  // Goes straight to the system, past the C library's stream lock, which a stuck thread may hold.
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(),
            static_cast<DWORD>(line.size()), &written, nullptr);
  LeaveCriticalSection(&write_lock_);
}

// static
DWORD WINAPI Channel::ReadThread(void* channel) {
  static_cast<Channel*>(channel)->Read();
  return 0;
}

void Channel::Read() {
  std::string text;
  int c;
  while ((c = getchar()) != EOF) {
    if (c == '\n') {
      Push({std::move(text), false});
      text.clear();
    } else if (c != '\r') {
      text += static_cast<char>(c);
    }
  }
  // Queued behind the lines already read, so the taker sees the end of the input after all of
  // them.
  Push({"", true});
}

void Channel::Push(Line line) {
  EnterCriticalSection(&lines_lock_);
  lines_.push_back(std::move(line));
  SetEvent(line_waiting_);
  LeaveCriticalSection(&lines_lock_);
}

}  // namespace cef_browser
