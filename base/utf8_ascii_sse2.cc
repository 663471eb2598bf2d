// SSE2, which every x86-64 processor has: sixteen elements a step.

#include <emmintrin.h>

#include "base/utf8_ascii.h"

namespace vorel {

namespace {

constexpr size_t kBlock = 16;

}  // namespace

size_t WidenAscii(const unsigned char* input, size_t count, char16_t* output) {
  const __m128i zero = _mm_setzero_si128();
  size_t done = 0;
  for (; count - done >= kBlock; done += kBlock) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(input + done));
    // Interleaving with zero gives each byte a zero upper half, making it a UTF-16 unit. Both
    // stores come before the test; units past the first non-ASCII byte are scratch and stay within
    // count.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + done),
                     _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + done + 8),
                     _mm_unpackhi_epi8(bytes, zero));
    const unsigned high_bits =
        static_cast<unsigned>(_mm_movemask_epi8(bytes));
    // Bit i of the mask is the top bit of byte i, so a first non-ASCII byte at index 2 adds 2 to
    // done. The zero check is needed because __builtin_ctz is undefined for 0.
    if (high_bits != 0)
      return done + static_cast<size_t>(__builtin_ctz(high_bits));
  }
  for (; done < count && input[done] < 0x80; ++done)
    output[done] = input[done];
  return done;
}

size_t NarrowAscii(const char16_t* input, size_t count, unsigned char* output) {
  const __m128i non_ascii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  size_t done = 0;
  for (; count - done >= kBlock; done += kBlock) {
    const __m128i low =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(input + done));
    const __m128i high =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(input + done + 8));
    // Lane i joins units i and i + 8, so one comparison covers all sixteen.
    const __m128i any = _mm_and_si128(_mm_or_si128(low, high), non_ascii);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) != 0xFFFF)
      break;
    // Packing saturates, which leaves values below 0x80 unchanged.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + done),
                     _mm_packus_epi16(low, high));
  }
  // After a break this loop finds which of the sixteen units stopped the block.
  for (; done < count && input[done] < 0x80; ++done)
    output[done] = static_cast<unsigned char>(input[done]);
  return done;
}

}  // namespace vorel
