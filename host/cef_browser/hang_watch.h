#ifndef HOST_CEF_BROWSER_HANG_WATCH_H_
#define HOST_CEF_BROWSER_HANG_WATCH_H_

#include <stdint.h>

namespace host {

// Tells slow work from a hang while the browser process waits for
// something (CEF's shutdown, its children's ends): the wait is hung once the
// work it can see, a count that changes whenever the process or its children
// use the processor, start or end, has not changed for kIdleMs, or kLongestMs
// after the wait began, which is less than the host's hang budget, so that
// the process says so itself.
class HangWatch {
 public:
  static constexpr uint64_t kIdleMs = 60 * 1000;
  static constexpr uint64_t kLongestMs = 150 * 1000;

  HangWatch(uint64_t now_ms, uint64_t work)
      : began_ms_(now_ms), changed_ms_(now_ms), work_(work) {}

  // Whether the wait is hung at NOW_MS with WORK seen.
  bool Hung(uint64_t now_ms, uint64_t work) {
    if (work != work_) {
      work_ = work;
      changed_ms_ = now_ms;
    }
    return now_ms - changed_ms_ >= kIdleMs || now_ms - began_ms_ >= kLongestMs;
  }

 private:
  const uint64_t began_ms_;
  uint64_t changed_ms_;
  uint64_t work_;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_HANG_WATCH_H_
