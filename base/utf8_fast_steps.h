#ifndef BASE_UTF8_FAST_STEPS_H_
#define BASE_UTF8_FAST_STEPS_H_

// The steps of one fast variant, over the block operations of its
// instruction set. |Kernels| has
//
//   // Widens the ASCII run at |input| (at most |count| bytes) into
//   // |output| and returns its length; may write up to |count| units.
//   static size_t WidenAscii(const unsigned char* input, size_t count,
//                            char16_t* output);
//   // Converts the run of well-formed three-byte characters at |input| as
//   // far as both buffers allow, and advances both cursors past it; may
//   // leave the last character of the input.
//   static void DecodeThreeByteRun(const unsigned char*& input,
//                                  const unsigned char* input_end,
//                                  char16_t*& output, char16_t* output_end);
//   // Encodes from |input| into |output| as far as the text can be taken
//   // many units at a time: never past an unpaired surrogate, never
//   // splitting a pair; may stop earlier, near either end; may write
//   // scratch past the output cursor, never past |output_end|.
//   static void EncodeRun(const char16_t*& input, const char16_t* input_end,
//                         unsigned char*& output, unsigned char* output_end);
//
// A variant's entry points call DecodeSteps and EncodeSteps and are
// flattened: everything they call is inlined into them, so that it is
// compiled for the variant's instruction set, even where the rest of the
// program is not.

#include <cstddef>
#include <cstdint>

#include "base/utf8_character.h"
#include "base/utf8_chunk.h"

namespace vorel {

[[gnu::always_inline]] inline bool IsContinuationByte(uint32_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The four bytes at |bytes|, the first in the low bits.
[[gnu::always_inline]] inline uint32_t LoadWord(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) |
         static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

// Converts the run of three-byte characters (as CJK text has) at |in|,
// each checked from one little-endian word of its three bytes and the next,
// up to a bound that covers both ends. The loop keeps the cursors, the bound
// and the word in registers, even on 32-bit x86; the last character of the
// input has no next byte and is left to the exact step.
[[gnu::always_inline]] inline void DecodeThreeByteWords(
    const unsigned char*& in,
    const unsigned char* input_end,
    char16_t*& out,
    char16_t* output_end) {
  const size_t left = static_cast<size_t>(input_end - in);
  const size_t room = static_cast<size_t>(output_end - out);
  const size_t whole = left == 0 ? 0 : (left - 1) / 3;
  char16_t* const stop = out + (whole < room ? whole : room);
  while (out < stop) {
    const uint32_t word = LoadWord(in);
    // 1110xxxx 10xxxxxx 10xxxxxx.
    if ((word & 0xC0C0F0u) != 0x8080E0u)
      return;
    // E0 80-9F is overlong and ED A0-BF a surrogate.
    const uint32_t range = word & 0x200Fu;
    if (range == 0 || range == 0x200Du)
      return;
    *out++ = static_cast<char16_t>(
        (word & 0x0Fu) << 12 | (word & 0x3F00u) >> 2 | (word >> 16 & 0x3Fu));
    in += 3;
  }
}

// Converts every character that is plainly complete, well-formed and fits,
// and stops at the first that is not.
template <typename Kernels>
[[gnu::always_inline]] inline void DecodeRun(const unsigned char*& in,
                                             const unsigned char* input_end,
                                             char16_t*& out,
                                             char16_t* output_end) {
  while (in < input_end && out < output_end) {
    const size_t left = static_cast<size_t>(input_end - in);
    const uint32_t lead = in[0];
    if (lead < 0x80) {
      const size_t room = static_cast<size_t>(output_end - out);
      const size_t run =
          Kernels::WidenAscii(in, left < room ? left : room, out);
      in += run;
      out += run;
      continue;
    }
    if (left >= 2 && (lead & 0xE0) == 0xC0 && IsContinuationByte(in[1])) {
      const uint32_t code_point = (lead & 0x1F) << 6 | (in[1] & 0x3F);
      if (code_point < 0x80)
        return;
      *out++ = static_cast<char16_t>(code_point);
      in += 2;
      continue;
    }
    if ((lead & 0xF0) == 0xE0) {
      char16_t* const first = out;
      Kernels::DecodeThreeByteRun(in, input_end, out, output_end);
      if (out == first)
        return;
      continue;
    }
    if (left >= 4 && output_end - out >= 2 && (lead & 0xF8) == 0xF0 &&
        IsContinuationByte(in[1]) && IsContinuationByte(in[2]) &&
        IsContinuationByte(in[3])) {
      const uint32_t code_point = (lead & 0x07) << 18 | (in[1] & 0x3Fu) << 12 |
                                  (in[2] & 0x3Fu) << 6 | (in[3] & 0x3Fu);
      if (code_point < kFirstSupplementary || code_point > 0x10FFFF)
        return;
      WriteUtf16Character(code_point, out);
      out += 2;
      in += 4;
      continue;
    }
    return;
  }
}

// Runs of plainly well-formed characters take DecodeRun, every other
// character the exact step's rule, so that the step returns exactly what
// the exact step returns.
template <typename Kernels, Utf8Policy kPolicy>
[[gnu::always_inline]] inline ChunkResult DecodeSteps(
    const unsigned char*& input,
    const unsigned char* input_end,
    char16_t*& output,
    char16_t* output_end) {
  const unsigned char* in = input;
  char16_t* out = output;
  ChunkResult result = ChunkResult::Done;
  for (;;) {
    DecodeRun<Kernels>(in, input_end, out, output_end);
    if (in == input_end)
      break;
    result = DecodeUtf8Character<kPolicy>(in, input_end, out, output_end);
    if (result != ChunkResult::Done || in == input_end)
      break;
  }
  input = in;
  output = out;
  return result;
}

// Converts every character whose form fits, unpaired surrogates included:
// runs of text up to a surrogate many units at a time, the rest one by one,
// and stops at a character that does not fit or a high surrogate that ends
// the input.
template <typename Kernels, Utf8Policy kPolicy>
[[gnu::always_inline]] inline void EncodeRun(const char16_t*& in,
                                             const char16_t* input_end,
                                             unsigned char*& out,
                                             unsigned char* output_end) {
  while (in < input_end) {
    const size_t room = static_cast<size_t>(output_end - out);
    const uint32_t unit = in[0];
    if (!IsSurrogate(unit)) {
      const char16_t* const run_start = in;
      Kernels::EncodeRun(in, input_end, out, output_end);
      if (in != run_start)
        continue;
      // Near the end of the input or of the buffer.
      const size_t length = Utf8Length(unit);
      if (length > room)
        return;
      WriteUtf8Character(unit, length, out);
      out += length;
      ++in;
      continue;
    }
    // A surrogate: a pair, or by itself any but a high one that ends the
    // input.
    const bool is_high = IsHighSurrogate(unit);
    if (is_high && input_end - in == 1)
      return;
    if (is_high && IsLowSurrogate(in[1])) {
      if (room < 4)
        return;
      WriteUtf8Character(CodePointOfPair(unit, in[1]), 4, out);
      out += 4;
      in += 2;
      continue;
    }
    if (room < 3)
      return;
    WriteUtf8Character(
        kPolicy == Utf8Policy::kStrict ? unit : kReplacementCharacter, 3, out);
    out += 3;
    ++in;
  }
}

template <typename Kernels, Utf8Policy kPolicy>
[[gnu::always_inline]] inline ChunkResult EncodeSteps(
    const char16_t*& input,
    const char16_t* input_end,
    unsigned char*& output,
    unsigned char* output_end) {
  const char16_t* in = input;
  unsigned char* out = output;
  ChunkResult result = ChunkResult::Done;
  for (;;) {
    EncodeRun<Kernels, kPolicy>(in, input_end, out, output_end);
    if (in == input_end)
      break;
    result = EncodeUtf8Character<kPolicy>(in, input_end, out, output_end);
    if (result != ChunkResult::Done || in == input_end)
      break;
  }
  input = in;
  output = out;
  return result;
}

}  // namespace vorel

#endif  // BASE_UTF8_FAST_STEPS_H_
