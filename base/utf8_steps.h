#ifndef BASE_UTF8_STEPS_H_
#define BASE_UTF8_STEPS_H_

// The fast variants of the conversion steps, one per instruction set, and
// the choice of the one this processor runs. Every variant returns exactly
// what the exact steps return.

#include <vector>

#include "base/utf8_chunk.h"

namespace vorel {

using DecodeStep = ChunkResult (*)(const unsigned char*& input,
                                   const unsigned char* input_end,
                                   char16_t*& output,
                                   char16_t* output_end);
using EncodeStep = ChunkResult (*)(const char16_t*& input,
                                   const char16_t* input_end,
                                   unsigned char*& output,
                                   unsigned char* output_end);

// One variant's steps, strict and lenient.
struct Utf8Steps {
  const char* name;
  DecodeStep decode;
  EncodeStep encode;
  DecodeStep decode_lenient;
  EncodeStep encode_lenient;
};

// Integer code for any processor, the oldest 32-bit ones included.
extern const Utf8Steps kPortableUtf8Steps;
// SSE2, which every x86-64 processor has and some 32-bit ones lack.
extern const Utf8Steps kSse2Utf8Steps;
// SSE2 and SSSE3's byte shuffles, which pack text that changes form every
// few characters.
extern const Utf8Steps kSsse3Utf8Steps;

// The instruction sets the steps use, as the processor reports them
// (CPUID).
struct ProcessorFeatures {
  bool sse2 = false;
  bool ssse3 = false;
};
ProcessorFeatures CurrentProcessorFeatures();

// The fastest variant a processor with |features| runs.
const Utf8Steps& ChooseUtf8Steps(const ProcessorFeatures& features);

// Every variant a processor with |features| runs, the portable one first.
std::vector<const Utf8Steps*> RunnableUtf8Steps(
    const ProcessorFeatures& features);

// The variant every conversion runs: chosen on first use.
const Utf8Steps& ActiveUtf8Steps();

// Makes every later conversion run |steps| (null: the processor's choice
// again), for tests that run a whole program on one variant.
void SetUtf8StepsForTesting(const Utf8Steps* steps);

}  // namespace vorel

#endif  // BASE_UTF8_STEPS_H_
