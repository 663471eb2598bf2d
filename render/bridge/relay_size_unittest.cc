/*
 * Runs the byte count, then the bound built on it, over tables of labelled cases.
 */
#include "render/bridge/relay_size.h"

#include <string>

#include <gtest/gtest.h>

namespace qel_cef {
namespace {

// The last case gives 7: the first high surrogate has no partner and costs 3 bytes, and the next
// two units form a pair of 4.
TEST(RelaySizeTest, Utf8SizeCountsAsChromiumConverts) {
  const struct {
    const char* label;
    std::u16string text;
    size_t bytes;
  } kCases[] = {
      {"empty", u"", 0},
      {"ASCII", u"open:42", 7},
      {"two bytes", u"\u00e9\u07ff", 4},
      {"three bytes", u"\u0800\u4e2d\uffff", 9},
      {"a pair", u"\U0001F600", 4},
      {"a lone high surrogate becomes U+FFFD", std::u16string(1, 0xD83D) + u"a",
       4},
      {"a lone low surrogate becomes U+FFFD", std::u16string(1, 0xDE00), 3},
      {"a high surrogate last", u"a" + std::u16string(1, 0xD83D), 4},
      {"two high surrogates, then a low one",
       std::u16string{0xD83D, 0xD83D, 0xDE00}, 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.bytes, Utf8Size(CefString(c.text)));
  }
}

// The bound is on UTF-8 bytes, not on UTF-16 units: Chinese text passes at a
// third of the characters ASCII does.
TEST(RelaySizeTest, RelayFitsUpToTheBoundInUtf8Bytes) {
  const CefString name("QelCefWebFunction");
  // The name is 17 ASCII characters, so 17 bytes. That leaves 134152175 bytes: 44717391 Chinese
  // characters take 134152173 of them and pass on length alone, while one more needs 134152176 and
  // is refused only by the full count.
  const size_t room = kMaxRelayTextBytes - 17;
  const struct {
    const char* label;
    size_t units;
    char16_t unit;
    bool fits;
  } kCases[] = {
      {"ASCII at the bound", room, u'f', true},
      {"ASCII one byte over", room + 1, u'f', false},
      {"Chinese at the bound", room / 3, u'\u4e2d', true},
      {"Chinese one character over", room / 3 + 1, u'\u4e2d', false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.fits, RelayFitsOneMessage(
                          name, CefString(std::u16string(c.units, c.unit))));
  }
  EXPECT_LT(kMaxRelayTextBytes, kMaxIpcMessageBytes);
}

}  // namespace
}  // namespace qel_cef
