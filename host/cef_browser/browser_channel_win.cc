/*
 * Carries lines between the process's standard streams and its other threads. A reading thread
 * cuts input blocks into lines and queues them, and TakeLine hands them out in the same order. One
 * lock covers the queue and its event, another keeps written lines from mixing.
 */
#include "host/cef_browser/browser_channel.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <vector>

#include "host/cef_browser/try_enter_win.h"
#include "standin/channel/json_line.h"
#include "standin/channel/line_reader.h"

namespace host {

namespace {

// How long an unbuffered write waits for another writer.
constexpr DWORD kUnbufferedWaitMs = 200;

}  // namespace

// The event is manual-reset and starts unset: waiting on it does not clear it, only TakeLine does.
BrowserChannel::BrowserChannel()
    : line_waiting_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  InitializeCriticalSection(&lines_lock_);
  InitializeCriticalSection(&write_lock_);
  // Lines written are UTF-8 and end in "\n" only; input is read past the C
  // library.
  _setmode(_fileno(stdout), _O_BINARY);
}

bool BrowserChannel::StartReading() {
  HANDLE thread = CreateThread(nullptr, 0, &ReadThread, this, 0, nullptr);
  if (!thread)
    return false;
  // Closing the handle does not stop the thread, which goes on using this object.
  CloseHandle(thread);
  return true;
}

std::optional<BrowserChannel::Line> BrowserChannel::TakeLine() {
  EnterCriticalSection(&lines_lock_);
  std::optional<Line> line;
  if (!lines_.empty()) {
    line = std::move(lines_.front());
    lines_.pop_front();
  }
  // Reset under the lock Push sets it under; otherwise a line pushed in between could lie waiting
  // with the event unset. With two lines queued, the first take leaves it set and the second
  // resets it.
  if (lines_.empty())
    ResetEvent(line_waiting_);
  LeaveCriticalSection(&lines_lock_);
  return line;
}

void BrowserChannel::Write(const Json::Value& value) {
  const std::string line = standin::JsonLine(value);
  EnterCriticalSection(&write_lock_);
  fwrite(line.data(), 1, line.size(), stdout);
  fflush(stdout);
  LeaveCriticalSection(&write_lock_);
}

void BrowserChannel::WriteLineUnbuffered(const std::string& line) {
  // Every Write flushes before it lets the lock go: nothing waits in the
  // library's buffer.
  if (!TryEnterWithin(&write_lock_, kUnbufferedWaitMs))
    return;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(),
            static_cast<DWORD>(line.size()), &written, nullptr);
  LeaveCriticalSection(&write_lock_);
}

// static
DWORD WINAPI BrowserChannel::ReadThread(void* channel) {
  static_cast<BrowserChannel*>(channel)->Read();
  return 0;
}

void BrowserChannel::Read() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  standin::LineReader reader;
  std::vector<char> block(standin::LineReader::kBlockSize);
  DWORD got = 0;
  // A failed read and a read of zero bytes both end the loop, and the closed mark is queued behind
  // the lines already read.
  while (ReadFile(input, block.data(), static_cast<DWORD>(block.size()), &got,
                  nullptr) &&
         got > 0) {
    reader.Append(block.data(), got);
    std::string text;
    while (reader.Next(text))
      Push({std::move(text), false});
  }
  Push({"", true});
}

void BrowserChannel::Push(Line line) {
  EnterCriticalSection(&lines_lock_);
  lines_.push_back(std::move(line));
  SetEvent(line_waiting_);
  LeaveCriticalSection(&lines_lock_);
}

}  // namespace host
