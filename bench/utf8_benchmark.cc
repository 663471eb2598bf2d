#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "base/utf8.h"

namespace {

enum TextKind { kAscii, kCjk, kEmoji };

const char* const kKindNames[] = {"ascii", "cjk", "emoji"};
constexpr int64_t kBytesPerCharacter[] = {1, 3, 4};

// Text of |kind| whose UTF-8 form is |bytes| long: printable ASCII, CJK
// ideographs (three bytes each) or emoji (four bytes, a surrogate pair).
std::u16string MakeText(int64_t kind, int64_t bytes) {
  std::u16string text;
  for (int64_t i = 0; i < bytes / kBytesPerCharacter[kind]; ++i) {
    switch (kind) {
      case kAscii:
        text.push_back(static_cast<char16_t>(0x20 + i % 95));
        break;
      case kCjk:
        text.push_back(static_cast<char16_t>(0x4E00 + (i * 7) % 0x5000));
        break;
      case kEmoji: {
        uint32_t offset = 0x1F300 - 0x10000 + i % 0x300;
        text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        break;
      }
    }
  }
  return text;
}

void BM_DecodeUtf8(benchmark::State& state) {
  const std::string text =
      vorel::EncodeUtf8(MakeText(state.range(0), state.range(1)));
  for (auto _ : state) {
    std::u16string result = vorel::DecodeUtf8(text);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(text.size()));
  state.SetLabel(kKindNames[state.range(0)]);
}

void BM_EncodeUtf8(benchmark::State& state) {
  const std::u16string text = MakeText(state.range(0), state.range(1));
  int64_t bytes = 0;
  for (auto _ : state) {
    std::string result = vorel::EncodeUtf8(text);
    benchmark::DoNotOptimize(result.data());
    bytes = static_cast<int64_t>(result.size());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetLabel(kKindNames[state.range(0)]);
}

// Throughput counts UTF-8 bytes in both directions. Sizes: a short path, a
// few chunks, and a large document.
BENCHMARK(BM_DecodeUtf8)
    ->ArgsProduct({{kAscii, kCjk, kEmoji}, {96, 24 << 10, 1 << 20}})
    ->ArgNames({"kind", "bytes"});
BENCHMARK(BM_EncodeUtf8)
    ->ArgsProduct({{kAscii, kCjk, kEmoji}, {96, 24 << 10, 1 << 20}})
    ->ArgNames({"kind", "bytes"});

}  // namespace

BENCHMARK_MAIN();
