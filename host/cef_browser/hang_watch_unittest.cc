#include "host/cef_browser/hang_watch.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(HangWatchTest, HungOnlyWhenNoWorkIsSeenForLong) {
  const uint64_t kIdle = HangWatch::kIdleMs;
  const struct {
    const char* label;
    // Work seen at each look, one a second from the start at 1000 ms.
    uint64_t work_per_second;
    uint64_t seconds;
    bool hung;
  } kCases[] = {
      {"idle, not yet for long", 0, kIdle / 1000 - 1, false},
      {"idle for long", 0, kIdle / 1000, true},
      {"working past the idle limit", 1, kIdle / 1000 + 10, false},
      {"working past the longest wait", 1, HangWatch::kLongestMs / 1000, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    HangWatch watch(1000, 7);
    bool hung = false;
    uint64_t work = 7;
    for (uint64_t second = 1; second <= c.seconds && !hung; ++second) {
      work += c.work_per_second;
      hung = watch.Hung(1000 + second * 1000, work);
    }
    EXPECT_EQ(c.hung, hung);
  }
}

TEST(HangWatchTest, AnyChangeOfTheWorkSeenCounts) {
  HangWatch watch(0, 50);
  // A child that ends takes its processor time out of the count.
  EXPECT_FALSE(watch.Hung(HangWatch::kIdleMs - 1, 40));
  EXPECT_FALSE(watch.Hung(2 * HangWatch::kIdleMs - 2, 40));
  EXPECT_TRUE(watch.Hung(2 * HangWatch::kIdleMs - 1, 40));
}

}  // namespace
}  // namespace host
