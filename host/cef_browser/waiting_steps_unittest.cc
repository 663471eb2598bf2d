#include "host/cef_browser/waiting_steps.h"

#include "gtest/gtest.h"

namespace host {
namespace {

TEST(WaitingStepsTest, EachKindIsTakenAloneInOrder) {
  WaitingSteps steps;
  steps.Add(1, Awaits::kLoad);
  steps.Add(2, Awaits::kClose);
  steps.Add(3, Awaits::kLoad);
  // A load answers the loads; the destroy still waits for the close.
  EXPECT_EQ(steps.Take(Awaits::kLoad),
            (std::vector<Json::Value>{Json::Value(1), Json::Value(3)}));
  EXPECT_TRUE(steps.Take(Awaits::kLoad).empty());
  steps.Add(4, Awaits::kLoad);
  EXPECT_EQ(steps.Take(Awaits::kClose),
            std::vector<Json::Value>{Json::Value(2)});
  EXPECT_EQ(steps.Take(Awaits::kLoad),
            std::vector<Json::Value>{Json::Value(4)});
}

}  // namespace
}  // namespace host
