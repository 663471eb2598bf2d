#include "bench/bench_texts.h"

#include "base/utf8.h"

namespace bench {

const std::vector<TextKind>& TextKinds() {
  static const std::vector<TextKind> kinds = {
      {"ascii", u"The quick brown fox jumps over the lazy dog; 0123456789.\n"},
      {"chinese", u"\u6570\u636e\u6587\u4ef6\u7684\u5185\u5bb9\u662f\u4e00"
                  u"\u4e2a\u5bf9\u8c61\uff0c\u6bcf\u6b21\u8bfb\u53d6\u3002"},
      {"mixed", u"Caf\u00e9 na\u00efve r\u00e9sum\u00e9: \u6570\u636e "
                u"token=abc123 \U0001F600 \u00fcber \u4e2d\u6587 ok.\n"},
      {"emoji", u"\U0001F600\U0001F680\U0001F9E1\U0001F4A1\U0001F30D"},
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
  for (size_t i = 0;; i = (i + 1) % kind.characters.size()) {
    size_t units = 1;
    char16_t unit = kind.characters[i];
    if (unit >= 0xD800 && unit <= 0xDBFF)
      units = 2;
    const size_t size =
        vorel::EncodeUtf8(kind.characters.data() + i, units).size();
    if (length + size > bytes)
      return text;
    text.append(kind.characters, i, units);
    length += size;
    i += units - 1;
  }
}

}  // namespace bench
