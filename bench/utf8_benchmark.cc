// The conversions against the exact one-character-at-a-time steps and, where
// the platform has them, against other libraries: the same whole call, a
// string in and a new string out, every kind of text at every size.

#include <benchmark/benchmark.h>

#include <string>

#include "base/utf8.h"
#include "base/utf8_chunk.h"
#include "bench/bench_texts.h"
#include "bench/utf8_peers.h"

namespace {

std::u16string DecodeExact(const std::string& text) {
  const auto* input = reinterpret_cast<const unsigned char*>(text.data());
  return vorel::ConvertInChunks<std::u16string>(
      input, input + text.size(), vorel::DecodeUtf8ChunkExact);
}

std::string EncodeExact(const std::u16string& text) {
  return vorel::ConvertInChunks<std::string>(
      text.data(), text.data() + text.size(), vorel::EncodeUtf8ChunkExact);
}

std::u16string DecodeRender(const std::string& text) {
  return vorel::DecodeUtf8(text);
}

std::string EncodeRender(const std::u16string& text) {
  return vorel::EncodeUtf8(text);
}

// Benchmarks are named direction/implementation/text/bytes; throughput
// counts UTF-8 bytes in both directions.
void RegisterAll(const bench::Converter& converter) {
  for (const bench::TextKind& kind : bench::TextKinds()) {
    for (size_t size : bench::TextSizes()) {
      const std::u16string wide = bench::MakeText(kind, size);
      const std::string narrow = vorel::EncodeUtf8(wide);
      const std::string suffix = std::string("/") + converter.name + "/" +
                                 kind.name + "/" + std::to_string(size);
      if (converter.decode) {
        benchmark::RegisterBenchmark(
            ("Decode" + suffix).c_str(),
            [narrow, wide, &converter](benchmark::State& state) {
              if (converter.decode(narrow) != wide) {
                state.SkipWithError("wrong result");
                return;
              }
              for (auto _ : state) {
                std::u16string result = converter.decode(narrow);
                benchmark::DoNotOptimize(result.data());
              }
              state.SetBytesProcessed(static_cast<int64_t>(
                  state.iterations() * narrow.size()));
            });
      }
      if (converter.encode) {
        benchmark::RegisterBenchmark(
            ("Encode" + suffix).c_str(),
            [narrow, wide, &converter](benchmark::State& state) {
              if (converter.encode(wide) != narrow) {
                state.SkipWithError("wrong result");
                return;
              }
              for (auto _ : state) {
                std::string result = converter.encode(wide);
                benchmark::DoNotOptimize(result.data());
              }
              state.SetBytesProcessed(static_cast<int64_t>(
                  state.iterations() * narrow.size()));
            });
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  static const bench::Converter kOwn[] = {
      {"render", DecodeRender, EncodeRender},
      {"exact", DecodeExact, EncodeExact},
  };
  for (const bench::Converter& converter : kOwn)
    RegisterAll(converter);
  for (const bench::Converter& converter : bench::Peers())
    RegisterAll(converter);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
