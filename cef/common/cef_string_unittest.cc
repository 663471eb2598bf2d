/*
 * Checks how CefString handles null, comparison, ordering, length and c_str.
 */
#include "include/internal/cef_string.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(CefStringTest, ComparesAndReportsItsText) {
  EXPECT_TRUE(CefString(static_cast<const char16_t*>(nullptr)).empty());
  const CefString name(u"getAuth");
  EXPECT_EQ(name.compare(u"getAuth"), 0);
  // Comparison is exact: another letter case or a trailing space makes the texts differ.
  EXPECT_NE(name.compare(u"getauth"), 0);
  EXPECT_NE(name.compare(u"getAuth "), 0);
  EXPECT_TRUE(name == CefString(std::u16string(u"getAuth")));
  EXPECT_TRUE(CefString(u"a") < CefString(u"b"));
  // Seven letters, with the terminator not counted.
  EXPECT_EQ(name.length(), 7u);
  EXPECT_EQ(std::u16string(name.c_str()), u"getAuth");
}

}  // namespace
