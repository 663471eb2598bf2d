#ifndef BENCH_BENCH_TEXTS_H_
#define BENCH_BENCH_TEXTS_H_

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// A kind of text, by the characters it repeats.
struct TextKind {
  const char* name;
  std::u16string characters;
};

// ASCII, Chinese, mixed (mostly ASCII with accented letters, Chinese and an
// emoji, changing kind at almost every character), emoji, and JSON and a
// Windows path with Chinese words (runs of one kind of a few to a few dozen
// characters).
const std::vector<TextKind>& TextKinds();

// The UTF-8 sizes measured: a short string, a page, a large document.
const std::vector<size_t>& TextSizes();

// |kind|'s characters repeated, cut at a whole character, about |bytes| long
// in UTF-8.
std::u16string MakeText(const TextKind& kind, size_t bytes);

}  // namespace bench

#endif  // BENCH_BENCH_TEXTS_H_
