// The x86 variants: SSE2, sixteen elements a step for ASCII, blocks of
// eight units otherwise; and SSSE3, the same with blocks of mixed forms
// packed by byte shuffles. Every function here is compiled for SSE2 or
// SSSE3, also in the 32-bit build, whose other code runs on processors
// without either: only kSse2Utf8Steps and kSsse3Utf8Steps lead here, and the
// processor's choice picks each only where it runs.

#include <emmintrin.h>
#include <tmmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/utf8_fast_steps.h"
#include "base/utf8_steps.h"

namespace vorel {
namespace x86 {
namespace {

constexpr size_t kAsciiBlock = 16;
constexpr size_t kBlock = 8;
// What eight three-byte characters read: two loads of sixteen bytes, at 0
// and at 12.
constexpr size_t kThreeByteBlockBytes = 12 + 16;
// The most a block writes, scratch included: eight three-byte forms stored
// as two 16-byte halves of 12 bytes each.
constexpr size_t kBlockRoom = 12 + 16;

[[gnu::target("sse2"), gnu::always_inline]] inline __m128i Set(uint16_t value) {
  return _mm_set1_epi16(static_cast<short>(value));
}

template <typename Element>
[[gnu::target("sse2"), gnu::always_inline]] inline __m128i Load(
    const Element* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The sixteen bytes of |bytes| as units at |output|.
[[gnu::target("sse2"), gnu::always_inline]] inline void WidenSixteen(
    __m128i bytes,
    char16_t* output) {
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(output),
                   _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(output + 8),
                   _mm_unpackhi_epi8(bytes, zero));
}

// The sixteen units at |input| narrowed into |output|, and whether all are
// ASCII (otherwise what it writes is scratch).
[[gnu::target("sse2"), gnu::always_inline]] inline bool NarrowSixteen(
    const char16_t* input,
    unsigned char* output) {
  const __m128i low = Load(input);
  const __m128i high = Load(input + 8);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(output),
                   _mm_packus_epi16(low, high));
  const __m128i any = _mm_and_si128(_mm_or_si128(low, high), Set(0xFF80));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(any, _mm_setzero_si128())) == 0xFFFF;
}

[[gnu::target("sse2")]] size_t NarrowAscii(const char16_t* input,
                                           size_t count,
                                           unsigned char* output) {
  size_t done = 0;
  // Thirty-two units a step while all are ASCII, then sixteen.
  for (; count - done >= 2 * kAsciiBlock; done += 2 * kAsciiBlock) {
    const __m128i a = Load(input + done);
    const __m128i b = Load(input + done + 8);
    const __m128i c = Load(input + done + 16);
    const __m128i d = Load(input + done + 24);
    const __m128i any = _mm_and_si128(
        _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), Set(0xFF80));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, _mm_setzero_si128())) !=
        0xFFFF) {
      break;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + done),
                     _mm_packus_epi16(a, b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + done + kAsciiBlock),
                     _mm_packus_epi16(c, d));
  }
  for (; count - done >= kAsciiBlock; done += kAsciiBlock) {
    if (!NarrowSixteen(input + done, output + done))
      break;
  }
  // The last sixteen, again over those already narrowed.
  if (count - done < kAsciiBlock && count >= kAsciiBlock && done != count &&
      NarrowSixteen(input + count - kAsciiBlock,
                    output + count - kAsciiBlock)) {
    return count;
  }
  for (; done < count && input[done] < 0x80; ++done)
    output[done] = static_cast<unsigned char>(input[done]);
  return done;
}

// Narrows the ASCII run at |in| into |out| as far as both buffers allow and
// advances both cursors past it.
[[gnu::target("sse2")]] void NarrowAsciiRun(const char16_t*& in,
                                            const char16_t* input_end,
                                            unsigned char*& out,
                                            const unsigned char* output_end) {
  const size_t input_left = static_cast<size_t>(input_end - in);
  const size_t output_left = static_cast<size_t>(output_end - out);
  const size_t run =
      NarrowAscii(in, input_left < output_left ? input_left : output_left, out);
  in += run;
  out += run;
}

// Four three-byte forms, one in the low 24 bits of each 32-bit lane, as 12
// bytes at the start of the register.
[[gnu::target("sse2"), gnu::always_inline]] inline __m128i PackThreeByteForms(
    __m128i forms) {
  // In each 64-bit lane, its second form right after its first.
  const __m128i first =
      _mm_and_si128(forms, _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF));
  const __m128i second =
      _mm_and_si128(_mm_srli_epi64(forms, 8),
                    _mm_set_epi32(0xFFFF, static_cast<int>(0xFF000000u), 0xFFFF,
                                  static_cast<int>(0xFF000000u)));
  const __m128i pairs = _mm_or_si128(first, second);
  // The upper lane's six bytes right after the lower lane's.
  return _mm_or_si128(_mm_move_epi64(pairs),
                      _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
}

// Whether the sixteen bytes of |bytes| are the lead and continuation bytes
// of three-byte forms, a lead byte first.
[[gnu::target("sse2"), gnu::always_inline]] inline bool AreThreeByteForms(
    __m128i bytes) {
  const __m128i marks =
      _mm_setr_epi8(-0x10, -0x40, -0x40, -0x10, -0x40, -0x40, -0x10, -0x40,
                    -0x40, -0x10, -0x40, -0x40, -0x10, -0x40, -0x40, -0x10);
  const __m128i pattern =
      _mm_setr_epi8(-0x20, -0x80, -0x80, -0x20, -0x80, -0x80, -0x20, -0x80,
                    -0x80, -0x20, -0x80, -0x80, -0x20, -0x80, -0x80, -0x20);
  return _mm_movemask_epi8(
             _mm_cmpeq_epi8(_mm_and_si128(bytes, marks), pattern)) == 0xFFFF;
}

// The code points of the four three-byte forms at the start of |bytes|, one
// in each 32-bit lane.
[[gnu::target("sse2"), gnu::always_inline]] inline __m128i
DecodeFourThreeByteForms(__m128i bytes) {
  // Form k, at byte 3k, moved to the start of lane k.
  const __m128i lane = _mm_setr_epi32(0xFFFFFF, 0, 0, 0);
  const __m128i forms = _mm_or_si128(
      _mm_or_si128(
          _mm_and_si128(bytes, lane),
          _mm_and_si128(_mm_slli_si128(bytes, 1), _mm_slli_si128(lane, 4))),
      _mm_or_si128(
          _mm_and_si128(_mm_slli_si128(bytes, 2), _mm_slli_si128(lane, 8)),
          _mm_and_si128(_mm_slli_si128(bytes, 3), _mm_slli_si128(lane, 12))));
  // 1110xxxx 10yyyyyy 10zzzzzz, the first in the low bits.
  return _mm_or_si128(
      _mm_or_si128(
          _mm_slli_epi32(_mm_and_si128(forms, _mm_set1_epi32(0x0F)), 12),
          _mm_srli_epi32(_mm_and_si128(forms, _mm_set1_epi32(0x3F00)), 2)),
      _mm_and_si128(_mm_srli_epi32(forms, 16), _mm_set1_epi32(0x3F)));
}

// Whether the four code points in |values| are three-byte values: not
// below 800 (overlong) and no surrogate.
[[gnu::target("sse2"), gnu::always_inline]] inline bool AreThreeByteValues(
    __m128i values) {
  const __m128i overlong = _mm_cmplt_epi32(values, _mm_set1_epi32(0x800));
  const __m128i surrogate = _mm_cmpeq_epi32(
      _mm_and_si128(values, _mm_set1_epi32(0xF800)), _mm_set1_epi32(0xD800));
  return _mm_movemask_epi8(_mm_or_si128(overlong, surrogate)) == 0;
}

// The first two bytes of each unit's form (one for ASCII), from the
// lanes' kinds and the forms of each length.
[[gnu::target("sse2"), gnu::always_inline]] inline __m128i FirstTwoBytes(
    __m128i units,
    __m128i one_byte,
    __m128i two_bytes_at_most,
    __m128i two,
    __m128i three_first_two) {
  return _mm_or_si128(
      _mm_and_si128(one_byte, units),
      _mm_andnot_si128(
          one_byte,
          _mm_or_si128(_mm_and_si128(two_bytes_at_most, two),
                       _mm_andnot_si128(two_bytes_at_most, three_first_two))));
}

// How the forms of four units, one in the low bytes of each 32-bit lane,
// are packed: the byte shuffle and the bytes it leaves, by the units'
// lengths (bits 2k and 2k + 1: unit k is ASCII, unit k is below 800).
struct FormShuffle {
  alignas(16) uint8_t order[16];
  uint8_t length;
};

constexpr std::array<FormShuffle, 256> MakeFormShuffles() {
  std::array<FormShuffle, 256> shuffles{};
  for (unsigned lengths = 0; lengths < 256; ++lengths) {
    FormShuffle& shuffle = shuffles[lengths];
    for (uint8_t& byte : shuffle.order)
      byte = 0x80;  // A zero byte.
    uint8_t packed = 0;
    for (unsigned unit = 0; unit < 4; ++unit) {
      const unsigned length =
          3 - (lengths >> (2 * unit) & 1) - (lengths >> (2 * unit + 1) & 1);
      for (unsigned byte = 0; byte < length; ++byte)
        shuffle.order[packed++] = static_cast<uint8_t>(4 * unit + byte);
    }
    shuffle.length = packed;
  }
  return shuffles;
}

constexpr std::array<FormShuffle, 256> kFormShuffles = MakeFormShuffles();

// Packs the forms of eight units, four in each of |low| and |high|, whose
// lengths |lengths| gives (as FormShuffle has them, the upper four in bits
// 8 to 15), at |out| and advances it past them.
[[gnu::target("ssse3")]] void ShuffleForms(__m128i low,
                                           __m128i high,
                                           unsigned lengths,
                                           unsigned char*& out) {
  const FormShuffle& first = kFormShuffles[lengths & 0xFF];
  const FormShuffle& second = kFormShuffles[lengths >> 8];
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm_shuffle_epi8(
          low, _mm_load_si128(reinterpret_cast<const __m128i*>(first.order))));
  out += first.length;
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm_shuffle_epi8(high, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                 second.order))));
  out += second.length;
}

template <bool kShuffle>
struct X86Kernels {
  [[gnu::target("sse2")]] static size_t WidenAscii(const unsigned char* input,
                                                   size_t count,
                                                   char16_t* output) {
    size_t done = 0;
    // Sixteen bytes, as most runs are short; then thirty-two a step while
    // all are ASCII, and sixteen up to the first that is not.
    if (count >= kAsciiBlock) {
      const __m128i bytes = Load(input);
      WidenSixteen(bytes, output);
      const unsigned high_bits =
          static_cast<unsigned>(_mm_movemask_epi8(bytes));
      if (high_bits != 0)
        return static_cast<size_t>(__builtin_ctz(high_bits));
      done = kAsciiBlock;
    }
    for (; count - done >= 2 * kAsciiBlock; done += 2 * kAsciiBlock) {
      const __m128i low = Load(input + done);
      const __m128i high = Load(input + done + kAsciiBlock);
      if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0)
        break;
      WidenSixteen(low, output + done);
      WidenSixteen(high, output + done + kAsciiBlock);
    }
    for (; count - done >= kAsciiBlock; done += kAsciiBlock) {
      const __m128i bytes = Load(input + done);
      WidenSixteen(bytes, output + done);
      const unsigned high_bits =
          static_cast<unsigned>(_mm_movemask_epi8(bytes));
      if (high_bits != 0)
        return done + static_cast<size_t>(__builtin_ctz(high_bits));
    }
    if (done == count)
      return done;
    if (count < kAsciiBlock) {
      for (; done < count && input[done] < 0x80; ++done)
        output[done] = input[done];
      return done;
    }
    // The last sixteen, again over those already widened.
    const size_t last = count - kAsciiBlock;
    const __m128i bytes = Load(input + last);
    WidenSixteen(bytes, output + last);
    const unsigned high_bits = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    return high_bits == 0
               ? count
               : last + static_cast<size_t>(__builtin_ctz(high_bits));
  }

  // Eight characters a step, from two overlapping loads of sixteen bytes
  // (at 0 and at 12, both starting on a lead byte); the rest, and a block
  // that holds anything else, by words.
  [[gnu::target("sse2")]] static void DecodeThreeByteRun(
      const unsigned char*& input,
      const unsigned char* input_end,
      char16_t*& output,
      char16_t* output_end) {
    const unsigned char* in = input;
    char16_t* out = output;
    // The lead byte of the eighth character says cheaply whether a block
    // is worth trying.
    while (static_cast<size_t>(input_end - in) >= kThreeByteBlockBytes &&
           static_cast<size_t>(output_end - out) >= kBlock &&
           (in[3 * kBlock - 3] & 0xF0) == 0xE0) {
      const __m128i first =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      const __m128i second =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12));
      if (!AreThreeByteForms(first) || !AreThreeByteForms(second))
        break;
      const __m128i low = DecodeFourThreeByteForms(first);
      const __m128i high = DecodeFourThreeByteForms(second);
      if (!AreThreeByteValues(low) || !AreThreeByteValues(high))
        break;
      // Below 10000: packed as signed values around 8000 without saturating.
      const __m128i bias = _mm_set1_epi32(0x8000);
      const __m128i units = _mm_add_epi16(
          _mm_packs_epi32(_mm_sub_epi32(low, bias), _mm_sub_epi32(high, bias)),
          Set(0x8000));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
      in += 3 * kBlock;
      out += kBlock;
    }
    DecodeThreeByteWords(in, input_end, out, output_end);
    input = in;
    output = out;
  }

  // A block of one form throughout is packed in registers; any other is
  // formed in registers and then, without a surrogate and with kShuffle,
  // packed by byte shuffles, else stored one character at a time, up to a
  // surrogate pair, which is encoded by itself.
  [[gnu::target("sse2")]] static void EncodeRun(const char16_t*& input,
                                                const char16_t* input_end,
                                                unsigned char*& output,
                                                unsigned char* output_end) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_six = Set(0x3F);
    const __m128i continuation = Set(0x80);
    const char16_t* in = input;
    unsigned char* out = output;
    bool after_ascii = false;
    while (static_cast<size_t>(input_end - in) >= kBlock &&
           static_cast<size_t>(output_end - out) >= kBlockRoom) {
      const __m128i units =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      // All ones in the lanes of units up to 7F, of units up to 7FF, and of
      // surrogates.
      const __m128i one_byte =
          _mm_cmpeq_epi16(_mm_subs_epu16(units, Set(0x7F)), zero);
      const __m128i two_bytes_at_most =
          _mm_cmpeq_epi16(_mm_subs_epu16(units, Set(0x7FF)), zero);
      const __m128i surrogate =
          _mm_cmpeq_epi16(_mm_and_si128(units, Set(0xF800)), Set(0xD800));
      const unsigned one_byte_bits =
          static_cast<unsigned>(_mm_movemask_epi8(one_byte));
      const unsigned two_bytes_bits =
          static_cast<unsigned>(_mm_movemask_epi8(two_bytes_at_most));
      const unsigned surrogate_bits =
          static_cast<unsigned>(_mm_movemask_epi8(surrogate));
      if (one_byte_bits == 0xFFFF) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                         _mm_packus_epi16(units, units));
        in += kBlock;
        out += kBlock;
        // An ASCII run longer than a block goes on sixteen units at a time.
        if (after_ascii)
          NarrowAsciiRun(in, input_end, out, output_end);
        after_ascii = true;
        continue;
      }
      after_ascii = false;
      // The last byte of two- and three-byte forms, and the first two of
      // three-byte forms.
      const __m128i last =
          _mm_or_si128(_mm_and_si128(units, low_six), continuation);
      const __m128i three_first_two = _mm_or_si128(
          _mm_or_si128(_mm_srli_epi16(units, 12), Set(0xE0)),
          _mm_slli_epi16(
              _mm_or_si128(_mm_and_si128(_mm_srli_epi16(units, 6), low_six),
                           continuation),
              8));
      if constexpr (kShuffle) {
        if ((two_bytes_bits | surrogate_bits) == 0) {
          ShuffleForms(_mm_unpacklo_epi16(three_first_two, last),
                       _mm_unpackhi_epi16(three_first_two, last), 0, out);
          in += kBlock;
          continue;
        }
      }
      const __m128i two =
          _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 6), Set(0xC0)),
                       _mm_slli_epi16(last, 8));
      if constexpr (kShuffle) {
        // Any other block without a surrogate, of one form or mixed, takes
        // the same two shuffles.
        if (surrogate_bits == 0) {
          const __m128i first_two = FirstTwoBytes(
              units, one_byte, two_bytes_at_most, two, three_first_two);
          ShuffleForms(_mm_unpacklo_epi16(first_two, last),
                       _mm_unpackhi_epi16(first_two, last),
                       (one_byte_bits & 0x5555) | (two_bytes_bits & 0xAAAA),
                       out);
          in += kBlock;
          continue;
        }
      } else {
        if ((two_bytes_bits | surrogate_bits) == 0) {
          _mm_storeu_si128(
              reinterpret_cast<__m128i*>(out),
              PackThreeByteForms(_mm_unpacklo_epi16(three_first_two, last)));
          _mm_storeu_si128(
              reinterpret_cast<__m128i*>(out + 12),
              PackThreeByteForms(_mm_unpackhi_epi16(three_first_two, last)));
          in += kBlock;
          out += 3 * kBlock;
          continue;
        }
        if (two_bytes_bits == 0xFFFF && one_byte_bits == 0) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out), two);
          in += kBlock;
          out += 2 * kBlock;
          continue;
        }
      }
      // Each unit's form in the low bytes of a 32-bit lane, and its length.
      const __m128i first_two = FirstTwoBytes(
          units, one_byte, two_bytes_at_most, two, three_first_two);
      const __m128i low_forms = _mm_unpacklo_epi16(first_two, last);
      const __m128i high_forms = _mm_unpackhi_epi16(first_two, last);
      alignas(16) uint32_t forms[kBlock];
      alignas(16) uint16_t lengths[kBlock];
      _mm_store_si128(reinterpret_cast<__m128i*>(forms), low_forms);
      _mm_store_si128(reinterpret_cast<__m128i*>(forms + 4), high_forms);
      _mm_store_si128(
          reinterpret_cast<__m128i*>(lengths),
          _mm_add_epi16(Set(3), _mm_add_epi16(one_byte, two_bytes_at_most)));
      const size_t count =
          surrogate_bits == 0
              ? kBlock
              : static_cast<size_t>(__builtin_ctz(surrogate_bits)) / 2;
      for (size_t i = 0; i < count; ++i) {
        std::memcpy(out, &forms[i], sizeof(forms[i]));
        out += lengths[i];
      }
      in += count;
      if (count == kBlock)
        continue;
      // A surrogate, with room for its pair's four bytes after at most seven
      // forms.
      if (input_end - in < 2 || !IsHighSurrogate(in[0]) ||
          !IsLowSurrogate(in[1])) {
        break;
      }
      WriteUtf8Character(CodePointOfPair(in[0], in[1]), 4, out);
      in += 2;
      out += 4;
    }
    input = in;
    output = out;
  }
};

template <Utf8Policy kPolicy>
[[gnu::target("sse2"), gnu::flatten]] ChunkResult Decode(
    const unsigned char*& input,
    const unsigned char* input_end,
    char16_t*& output,
    char16_t* output_end) {
  return DecodeSteps<X86Kernels<false>, kPolicy>(input, input_end, output,
                                                 output_end);
}

template <Utf8Policy kPolicy>
[[gnu::target("sse2"), gnu::flatten]] ChunkResult Encode(
    const char16_t*& input,
    const char16_t* input_end,
    unsigned char*& output,
    unsigned char* output_end) {
  return EncodeSteps<X86Kernels<false>, kPolicy>(input, input_end, output,
                                                 output_end);
}

template <Utf8Policy kPolicy>
[[gnu::target("ssse3"), gnu::flatten]] ChunkResult EncodeShuffling(
    const char16_t*& input,
    const char16_t* input_end,
    unsigned char*& output,
    unsigned char* output_end) {
  return EncodeSteps<X86Kernels<true>, kPolicy>(input, input_end, output,
                                                output_end);
}

}  // namespace
}  // namespace x86

const Utf8Steps kSse2Utf8Steps = {
    "sse2", x86::Decode<Utf8Policy::kStrict>, x86::Encode<Utf8Policy::kStrict>,
    x86::Decode<Utf8Policy::kLenient>, x86::Encode<Utf8Policy::kLenient>};

const Utf8Steps kSsse3Utf8Steps = {"ssse3", x86::Decode<Utf8Policy::kStrict>,
                                   x86::EncodeShuffling<Utf8Policy::kStrict>,
                                   x86::Decode<Utf8Policy::kLenient>,
                                   x86::EncodeShuffling<Utf8Policy::kLenient>};

}  // namespace vorel
