// The conversions, strict and lenient, against the portable steps, the
// exact one-character-at-a-time steps and, where the platform has them,
// other libraries: the same whole call, a string in and a new string out,
// every kind of text at every size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "base/utf8_chunk.h"
#include "base/utf8_steps.h"
#include "bench/bench_texts.h"
#include "bench/page_faults.h"
#include "bench/utf8_peers.h"

namespace {

std::u16string DecodeWith(vorel::DecodeStep step, const std::string& text) {
  const auto* input = reinterpret_cast<const unsigned char*>(text.data());
  return vorel::ConvertInChunks<std::u16string>(input, input + text.size(),
                                                step);
}

std::string EncodeWith(vorel::EncodeStep step, const std::u16string& text) {
  return vorel::ConvertInChunks<std::string>(text.data(),
                                             text.data() + text.size(), step);
}

std::u16string DecodeExact(const std::string& text) {
  return DecodeWith(vorel::DecodeUtf8ChunkExact, text);
}

std::string EncodeExact(const std::u16string& text) {
  return EncodeWith(vorel::EncodeUtf8ChunkExact, text);
}

std::u16string DecodeSse2(const std::string& text) {
  return DecodeWith(vorel::kSse2Utf8Steps.decode, text);
}

std::string EncodeSse2(const std::u16string& text) {
  return EncodeWith(vorel::kSse2Utf8Steps.encode, text);
}

std::u16string DecodePortable(const std::string& text) {
  return DecodeWith(vorel::kPortableUtf8Steps.decode, text);
}

std::string EncodePortable(const std::u16string& text) {
  return EncodeWith(vorel::kPortableUtf8Steps.encode, text);
}

std::u16string DecodeRender(const std::string& text) {
  return vorel::DecodeUtf8(text);
}

std::string EncodeRender(const std::u16string& text) {
  return vorel::EncodeUtf8(text);
}

std::u16string DecodeLenient(const std::string& text) {
  return vorel::DecodeUtf8Lenient(text);
}

std::string EncodeLenient(const std::u16string& text) {
  return vorel::EncodeUtf8Lenient(text);
}

// Runs |convert| on |input| for every iteration; the page faults it takes
// are counted per call where the system counts them.
template <typename Input, typename Output>
void Measure(benchmark::State& state,
             Output (*convert)(const Input&),
             const Input& input,
             const Output& expected,
             size_t utf8_bytes) {
  if (convert(input) != expected) {
    state.SkipWithError("wrong result");
    return;
  }
  const int64_t faults_before = bench::MinorPageFaults();
  for (auto _ : state) {
    Output result = convert(input);
    benchmark::DoNotOptimize(result.data());
  }
  const int64_t faults_after = bench::MinorPageFaults();
  if (faults_before >= 0 && faults_after >= 0) {
    state.counters["faults_per_call"] =
        benchmark::Counter(static_cast<double>(faults_after - faults_before),
                           benchmark::Counter::kAvgIterations);
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * utf8_bytes));
}

// One text in both forms, made once for every implementation and kept for
// the whole run: no large block is freed before the measured calls, so that
// each row's page faults come from its own calls.
struct Text {
  const bench::TextKind* kind;
  size_t size;
  std::u16string wide;
  std::string narrow;
};

const std::vector<Text>& Texts() {
  static const std::vector<Text>* const texts = [] {
    auto* made = new std::vector<Text>;
    made->reserve(bench::TextKinds().size() * bench::TextSizes().size());
    for (const bench::TextKind& kind : bench::TextKinds()) {
      for (size_t size : bench::TextSizes()) {
        made->push_back({&kind, size, bench::MakeText(kind, size), {}});
        made->back().narrow = vorel::EncodeUtf8(made->back().wide);
      }
    }
    return made;
  }();
  return *texts;
}

// Benchmarks are named direction/implementation/text/bytes; throughput
// counts UTF-8 bytes in both directions.
void RegisterAll(const bench::Converter& converter) {
  for (const Text& text : Texts()) {
    const std::string suffix = std::string("/") + converter.name + "/" +
                               text.kind->name + "/" +
                               std::to_string(text.size);
    const Text* const t = &text;
    if (converter.decode) {
      benchmark::RegisterBenchmark(("Decode" + suffix).c_str(),
                                   [t, &converter](benchmark::State& state) {
                                     Measure(state, converter.decode, t->narrow,
                                             t->wide, t->narrow.size());
                                   });
    }
    if (converter.encode) {
      benchmark::RegisterBenchmark(("Encode" + suffix).c_str(),
                                   [t, &converter](benchmark::State& state) {
                                     Measure(state, converter.encode, t->wide,
                                             t->narrow, t->narrow.size());
                                   });
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // render: the steps this processor runs (SSSE3 where it has it);
  // lenient: the same steps under the lenient policy; sse2 and portable:
  // the steps of a processor without SSSE3 and of one without SSE2.
  static const bench::Converter kOwn[] = {
      {"render", DecodeRender, EncodeRender},
      {"lenient", DecodeLenient, EncodeLenient},
      {"sse2", DecodeSse2, EncodeSse2},
      {"portable", DecodePortable, EncodePortable},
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
