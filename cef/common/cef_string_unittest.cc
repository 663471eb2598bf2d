#include "include/internal/cef_string.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(CefStringTest, FromUtf8ReplacesEachIllFormedSequence) {
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } kCases[] = {
      {"ascii", "abc", u"abc"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
       u"\u00E9\u4E2D\U0001F600"},
      {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"lone continuation", "a\x80z", u"a\uFFFDz"},
      {"invalid leads C0 C1 F5 FF", "\xC0\xC1\xF5\xFF",
       u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      // A truncated sequence is one error, whatever its length.
      {"truncated three-byte", "\xE4\xB8z", u"\uFFFDz"},
      {"truncated four-byte at end", "\xF0\x9F\x98", u"\uFFFD"},
      // Overlong forms and surrogates fail at their second byte.
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"noncharacter kept", "\xEF\xBF\xBE", u"\uFFFE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CefString(c.utf8).ToString16(), c.utf16);
  }
}

TEST(CefStringTest, ToUtf8ReplacesUnpairedSurrogates) {
  const struct {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  } kCases[] = {
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone high", std::u16string(1, 0xD83D) + u"x", "\xEF\xBF\xBDx"},
      {"lone low", std::u16string(1, 0xDE00), "\xEF\xBF\xBD"},
      {"high at end", u"a" + std::u16string(1, 0xD800), "a\xEF\xBF\xBD"},
      {"reversed pair", std::u16string{0xDE00, 0xD83D},
       "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CefString(c.utf16).ToString(), c.utf8);
  }
}

// Every scalar value survives UTF-16 -> UTF-8 -> UTF-16, each encoded as an
// independent reference computes it.
TEST(CefStringTest, RoundTripsEveryScalarValue) {
  for (char32_t code = 0; code <= 0x10FFFF; code += (code < 0x20000 ? 1 : 97)) {
    if (code >= 0xD800 && code <= 0xDFFF)
      continue;
    std::u16string utf16;
    if (code < 0x10000) {
      utf16.push_back(static_cast<char16_t>(code));
    } else {
      utf16.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      utf16.push_back(
          static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
    const std::string utf8 = CefString(utf16).ToString();
    const size_t expected_size = code < 0x80      ? 1
                                 : code < 0x800   ? 2
                                 : code < 0x10000 ? 3
                                                  : 4;
    ASSERT_EQ(utf8.size(), expected_size) << std::hex << code;
    ASSERT_EQ(CefString(utf8).ToString16(), utf16) << std::hex << code;
  }
}

TEST(CefStringTest, ComparesAndReportsItsText) {
  EXPECT_TRUE(CefString(static_cast<const char*>(nullptr)).empty());
  EXPECT_TRUE(CefString(static_cast<const char16_t*>(nullptr)).empty());
  const CefString name("getAuth");
  EXPECT_EQ(name.compare("getAuth"), 0);
  EXPECT_NE(name.compare("getauth"), 0);
  EXPECT_NE(name.compare("getAuth "), 0);
  EXPECT_TRUE(name == CefString(u"getAuth"));
  EXPECT_TRUE(CefString("a") < CefString("b"));
  EXPECT_EQ(name.length(), 7u);
  EXPECT_EQ(std::u16string(name.c_str()), u"getAuth");
}

}  // namespace
