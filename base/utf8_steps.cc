/*
 * Picks the fastest conversion variant the processor can run and keeps the pick in one atomic
 * pointer. The first conversion finds the pointer null, reads the CPUID feature bits, chooses and
 * stores; later ones load the stored pointer. Tests can override it, and storing null brings the
 * processor's choice back.
 */
#include "base/utf8_steps.h"

#include <cpuid.h>

#include <atomic>

namespace vorel {

namespace {

// Null until the first conversion chooses.
std::atomic<const Utf8Steps*> active_steps{nullptr};

}  // namespace

ProcessorFeatures CurrentProcessorFeatures() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  ProcessorFeatures features;
  // Returns 0 if the processor has no leaf 1; the features then stay false and the portable
  // variant is chosen.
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

std::vector<const Utf8Steps*> RunnableUtf8Steps(
    const ProcessorFeatures& features) {
  std::vector<const Utf8Steps*> steps = {&kPortableUtf8Steps};
  if (features.sse2)
    steps.push_back(&kSse2Utf8Steps);
  if (features.sse2 && features.ssse3)
    steps.push_back(&kSsse3Utf8Steps);
  return steps;
}

const Utf8Steps& ActiveUtf8Steps() {
  const Utf8Steps* steps = active_steps.load(std::memory_order_relaxed);
  if (!steps) {
    // Threads that get here together choose alike.
    steps = &ChooseUtf8Steps(CurrentProcessorFeatures());
    active_steps.store(steps, std::memory_order_relaxed);
  }
  return *steps;
}

void SetUtf8StepsForTesting(const Utf8Steps* steps) {
  active_steps.store(steps, std::memory_order_relaxed);
}

}  // namespace vorel
