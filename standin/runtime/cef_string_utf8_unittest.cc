#include <string>

#include <gtest/gtest.h>

#include "include/internal/cef_string.h"

namespace {

// On the stand-in, CefString converts as Chromium does: a maximal subpart of
// an ill-formed sequence, and an unpaired surrogate, become U+FFFD.
TEST(StandInCefStringTest, ConvertsLeniently) {
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    std::string back;
  } kCases[] = {
      {"ascii", "getAuth", u"getAuth", "getAuth"},
      {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
       std::string("a\0b", 3)},
      {"beyond ASCII", "\xE4\xB8\xAD\xF0\x9F\x98\x80", u"\u4E2D\U0001F600",
       "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"truncated sequence", "\xE4\xB8z", u"\uFFFDz", "\xEF\xBF\xBDz"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CefString text(c.utf8);
    EXPECT_EQ(c.utf16, text.ToString16());
    EXPECT_EQ(c.back, text.ToString());
  }
  // A C string ends at its first zero byte.
  EXPECT_EQ(u"a\uFFFD", CefString("a\xE4\xB8\0b").ToString16());
  EXPECT_EQ("\xEF\xBF\xBDx",
            CefString(std::u16string{0xD83D, u'x'}).ToString());
  EXPECT_TRUE(CefString(static_cast<const char*>(nullptr)).empty());
}

}  // namespace
