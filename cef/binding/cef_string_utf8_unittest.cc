/*
 * Checks that CefString's UTF-8 conversions give the right text, call the library once each and
 * leave no allocation behind. The counters are shared by the whole process, so conversions are
 * measured as a difference from a reading taken beforehand.
 */
#include <string>

#include <gtest/gtest.h>

#include "cef/testing/fake_strings.h"
#include "include/internal/cef_string.h"

namespace {

using cef_binding::LiveStringAllocations;
using cef_binding::StringConversions;

// On libcef, CefString converts with the library's own functions, one call a
// conversion, and frees what they allocated.
TEST(BindingCefStringTest, ConvertsThroughTheLibrary) {
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } kCases[] = {
      {"empty", "", u""},
      {"ascii", "getAuth", u"getAuth"},
      {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"beyond ASCII", "\xE4\xB8\xAD\xF0\x9F\x98\x80", u"\u4E2D\U0001F600"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const int before = StringConversions();
    const CefString text(c.utf8);
    EXPECT_EQ(c.utf16, text.ToString16());
    EXPECT_EQ(c.utf8, text.ToString());
    // One conversion in the constructor and one in `ToString`, even for empty text.
    EXPECT_EQ(before + 2, StringConversions());
    EXPECT_EQ(0, LiveStringAllocations());
  }
  const int before = StringConversions();
  EXPECT_EQ(u"getToken", CefString("getToken").ToString16());
  EXPECT_TRUE(CefString(static_cast<const char*>(nullptr)).empty());
  // The null pointer adds no conversion.
  EXPECT_EQ(before + 1, StringConversions());
  EXPECT_EQ(0, LiveStringAllocations());
}

}  // namespace
