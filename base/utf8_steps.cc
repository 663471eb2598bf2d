#include "base/utf8_steps.h"

#include <cpuid.h>

#include <atomic>

namespace vorel {

namespace {

std::atomic<const Utf8Steps*> steps_for_testing{nullptr};

}  // namespace

ProcessorFeatures CurrentProcessorFeatures() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  ProcessorFeatures features;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    features.sse2 = (edx & bit_SSE2) != 0;
    features.ssse3 = (ecx & bit_SSSE3) != 0;
  }
  return features;
}

const Utf8Steps& ChooseUtf8Steps(const ProcessorFeatures& features) {
  if (!features.sse2)
    return kPortableUtf8Steps;
  return features.ssse3 ? kSsse3Utf8Steps : kSse2Utf8Steps;
}

const Utf8Steps& ActiveUtf8Steps() {
  static const Utf8Steps& chosen = ChooseUtf8Steps(CurrentProcessorFeatures());
  const Utf8Steps* forced = steps_for_testing.load(std::memory_order_relaxed);
  return forced ? *forced : chosen;
}

void SetUtf8StepsForTesting(const Utf8Steps* steps) {
  steps_for_testing.store(steps, std::memory_order_relaxed);
}

}  // namespace vorel
