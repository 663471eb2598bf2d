#include "host/cef_browser/same_document.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(SameDocumentTest, OnlyAFragmentOfTheSameDocument) {
  const struct {
    const char* from;
    const char* to;
    bool same;
  } kCases[] = {
      {"data:text/html,a", "data:text/html,a#x", true},
      {"data:text/html,a#x", "data:text/html,a#y", true},
      // The same fragment again does not load either.
      {"data:text/html,a#x", "data:text/html,a#x", true},
      // Away from a fragment, or to the same address: the page loads.
      {"data:text/html,a#x", "data:text/html,a", false},
      {"data:text/html,a", "data:text/html,a", false},
      {"data:text/html,a", "data:text/html,b#x", false},
      {"", "#x", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(c.same, IsSameDocumentNavigation(c.from, c.to));
  }
}

}  // namespace
}  // namespace host
