#include "base/utf8_steps.h"

#include <cpuid.h>

#include <atomic>

namespace vorel {

namespace {

std::atomic<const Utf8Steps*> steps_for_testing{nullptr};

}  // namespace

bool ProcessorHasSse2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & bit_SSE2) != 0;
}

const Utf8Steps& ChooseUtf8Steps(bool has_sse2) {
  return has_sse2 ? kSse2Utf8Steps : kPortableUtf8Steps;
}

const Utf8Steps& ActiveUtf8Steps() {
  static const Utf8Steps& chosen = ChooseUtf8Steps(ProcessorHasSse2());
  const Utf8Steps* forced = steps_for_testing.load(std::memory_order_relaxed);
  return forced ? *forced : chosen;
}

void SetUtf8StepsForTesting(const Utf8Steps* steps) {
  steps_for_testing.store(steps, std::memory_order_relaxed);
}

}  // namespace vorel
