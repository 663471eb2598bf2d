/*
 * Builds UTF-16 sample texts whose length is set in UTF-8 bytes. Each kind supplies a pattern,
 * which the builder repeats until the next character would exceed the byte count. The kinds and
 * sizes are tables built on first use and returned by reference.
 */
#include "bench/bench_texts.h"

#include "base/utf8.h"

namespace bench {

const std::vector<TextKind>& TextKinds() {
  static const std::vector<TextKind> kinds = {
      {"ascii", u"The quick brown fox jumps over the lazy dog; 0123456789.\n"},
      {"chinese",
       u"\u6570\u636e\u6587\u4ef6\u7684\u5185\u5bb9\u662f\u4e00"
       u"\u4e2a\u5bf9\u8c61\uff0c\u6bcf\u6b21\u8bfb\u53d6\u3002"},
      {"mixed",
       u"Caf\u00e9 na\u00efve r\u00e9sum\u00e9: \u6570\u636e "
       u"token=abc123 \U0001F600 \u00fcber \u4e2d\u6587 ok.\n"},
      {"emoji", u"\U0001F600\U0001F680\U0001F9E1\U0001F4A1\U0001F30D"},
      {"json",
       u"{\"id\":20931,\"name\":\"\u738b\u5c0f\u660e\",\"school\":\"\u5317"
       u"\u4eac\u5e02\u6d77\u6dc0\u533a\u5b9e\u9a8c\u5c0f\u5b66\",\"course\":"
       u"\"\u4e09\u5e74\u7ea7\u6570\u5b66\u590d\u4e60\u8bfe\",\"tags\":["
       u"\"\u671f"
       u"\u672b\",\"\u9898\u5e93\u7ec3\u4e60\"],\"note\":\"\u5df2\u5b8c\u6210 "
       u"12 \u9879, \u5f85\u6279\u6539 3 \u9879\",\"updated\":\"2024-03-18T09:"
       u"30:00+08:00\"}\n"},
      {"path",
       u"C:\\Users\\\u5f20\u6653\u5a1f\\AppData\\Local\\\u8bfe\u5802"
       u"\u52a9\u624b\\\u7f13\u5b58\u6570\u636e\\2024\u5e74\u6625\u5b63\u5b66"
       u"\u671f\\\u7b2c\u4e09\u7ae0 \u51fd\u6570\u4e0e\u95ed\u5305\\\u793a"
       u"\u4f8b\u4ee3\u7801 v2.txt;"},
  };
  return kinds;
}

const std::vector<size_t>& TextSizes() {
  static const std::vector<size_t> sizes = {64, 4 << 10, 1 << 20};
  return sizes;
}

std::u16string MakeText(const TextKind& kind, size_t bytes) {
  // Never more units than bytes: the text is never moved while it grows.
  std::u16string text;
  text.reserve(bytes);
  size_t length = 0;
  // Ends only by the return below. The pattern must not be empty, as its size is the divisor.
  for (size_t i = 0;; i = (i + 1) % kind.characters.size()) {
    size_t units = 1;
    char16_t unit = kind.characters[i];
    // A high surrogate is measured and copied with its low half, so a pair is never split.
    if (unit >= 0xD800 && unit <= 0xDBFF)
      units = 2;
    const size_t size =
        vorel::EncodeUtf8(kind.characters.data() + i, units).size();
    // Chinese at 64 bytes stops at 21 characters, 63 bytes, since another three would make 66.
    if (length + size > bytes)
      return text;
    text.append(kind.characters, i, units);
    length += size;
    // Skips the low half; the loop header then steps past the character or wraps.
    i += units - 1;
  }
}

}  // namespace bench
