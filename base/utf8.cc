#include "base/utf8.h"

#include <algorithm>

#include "base/utf8_ascii.h"
#include "base/utf8_chunk.h"
#include "base/utf8_encode_run.h"

namespace vorel {

namespace {

constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kHighSurrogateLast = 0xDBFF;
constexpr char16_t kLowSurrogateFirst = 0xDC00;
constexpr char16_t kLowSurrogateLast = 0xDFFF;
constexpr uint32_t kFirstSupplementary = 0x10000;

bool IsContinuationByte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xBF;
}

// The four bytes at |bytes|, the first in the low bits.
uint32_t LoadWord(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) |
         static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

size_t EncodedLength(uint32_t code_point) {
  if (code_point < 0x80)
    return 1;
  if (code_point < 0x800)
    return 2;
  if (code_point < kFirstSupplementary)
    return 3;
  return 4;
}

// Writes the |length|-byte form of |code_point| and advances |output|.
void WriteForm(uint32_t code_point, size_t length, unsigned char*& output) {
  for (size_t i = length - 1; i > 0; --i) {
    output[i] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    code_point >>= 6;
  }
  output[0] = static_cast<unsigned char>(LeadByteMark[length] | code_point);
  output += length;
}

}  // namespace

// One sequence of Table 3-7 of the Unicode Standard: the lead byte fixes the
// length and the range of the second byte, every later byte is 80-BF.
bool IsWellFormedUtf8Sequence(const unsigned char* lead, size_t length) {
  if (length < 1 || length > 4 || TrailingByteCount[*lead] + 1u != length)
    return false;
  if (length == 1)
    return *lead < 0x80;
  if (*lead < 0xC2 || *lead > 0xF4)
    return false;
  // Only the second byte has a narrower range, after E0, ED, F0 and F4.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  switch (*lead) {
    case 0xE0:
      low = 0xA0;  // Overlong below U+0800.
      break;
    case 0xED:
      high = 0x9F;  // Surrogates D800-DFFF.
      break;
    case 0xF0:
      low = 0x90;  // Overlong below U+10000.
      break;
    case 0xF4:
      high = 0x8F;  // Above U+10FFFF.
      break;
  }
  if (lead[1] < low || lead[1] > high)
    return false;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuationByte(lead[i]))
      return false;
  }
  return true;
}

ChunkResult DecodeUtf8ChunkExact(const unsigned char*& input,
                                 const unsigned char* input_end,
                                 char16_t*& output,
                                 char16_t* output_end) {
  while (input < input_end) {
    const unsigned char* lead = input;
    size_t trailing = TrailingByteCount[*lead];
    if (trailing >= static_cast<size_t>(input_end - lead))
      return ChunkResult::InputTruncated;
    if (!IsWellFormedUtf8Sequence(lead, trailing + 1))
      return ChunkResult::InputIllegal;
    uint32_t code_point = 0;
    for (size_t i = 0; i <= trailing; ++i)
      code_point = code_point * 64 + *input++;
    code_point -= LeadOffset[trailing];
    if (output == output_end) {
      input = lead;
      return ChunkResult::OutputFull;
    }
    if (code_point < kFirstSupplementary) {
      *output++ = static_cast<char16_t>(code_point);
      continue;
    }
    if (output_end - output < 2) {
      input = lead;
      return ChunkResult::OutputFull;
    }
    code_point -= kFirstSupplementary;
    *output++ = static_cast<char16_t>(kHighSurrogateFirst + (code_point >> 10));
    *output++ =
        static_cast<char16_t>(kLowSurrogateFirst + (code_point & 0x3FF));
  }
  return ChunkResult::Done;
}

ChunkResult EncodeUtf8ChunkExact(const char16_t*& input,
                                 const char16_t* input_end,
                                 unsigned char*& output,
                                 unsigned char* output_end) {
  while (input < input_end) {
    const char16_t* start = input;
    uint32_t code_point = *input++;
    if (code_point >= kHighSurrogateFirst && code_point <= kHighSurrogateLast) {
      if (input == input_end) {
        input = start;
        return ChunkResult::InputTruncated;
      }
      if (*input >= kLowSurrogateFirst && *input <= kLowSurrogateLast) {
        code_point = kFirstSupplementary +
                     ((code_point - kHighSurrogateFirst) << 10) +
                     (*input++ - kLowSurrogateFirst);
      }
    }
    size_t length = EncodedLength(code_point);
    if (length > static_cast<size_t>(output_end - output)) {
      input = start;
      return ChunkResult::OutputFull;
    }
    for (size_t i = length - 1; i > 0; --i) {
      output[i] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
      code_point >>= 6;
    }
    output[0] = static_cast<unsigned char>(LeadByteMark[length] | code_point);
    output += length;
  }
  return ChunkResult::Done;
}

// Converts every character that is plainly complete, well-formed and fits,
// with the cursors in locals; the exact step converts from the first
// character that is not, which can only end the step.
ChunkResult DecodeUtf8Chunk(const unsigned char*& input,
                            const unsigned char* input_end,
                            char16_t*& output,
                            char16_t* output_end) {
  const unsigned char* in = input;
  char16_t* out = output;
  while (in < input_end && out < output_end) {
    const size_t left = static_cast<size_t>(input_end - in);
    const uint32_t lead = in[0];
    if (lead < 0x80) {
      const size_t run = WidenAscii(
          in, std::min(left, static_cast<size_t>(output_end - out)), out);
      in += run;
      out += run;
      continue;
    }
    if (left >= 2 && (lead & 0xE0) == 0xC0 && IsContinuationByte(in[1])) {
      const uint32_t code_point = (lead & 0x1F) << 6 | (in[1] & 0x3F);
      if (code_point < 0x80)
        break;
      *out++ = static_cast<char16_t>(code_point);
      in += 2;
      continue;
    }
    if ((lead & 0xF0) == 0xE0) {
      // Runs of three-byte characters, as CJK text has, each checked from one
      // little-endian word of its three bytes and the next, up to a bound that
      // covers both ends. The loop keeps the cursors, the bound and the word
      // in registers, even on 32-bit x86; the last character of the input
      // has no next byte and is left to the exact step.
      char16_t* const stop =
          out + std::min((left - 1) / 3, static_cast<size_t>(output_end - out));
      char16_t* const first = out;
      while (out < stop) {
        const uint32_t word = LoadWord(in);
        // 1110xxxx 10xxxxxx 10xxxxxx.
        if ((word & 0xC0C0F0u) != 0x8080E0u)
          break;
        // E0 80-9F is overlong and ED A0-BF a surrogate.
        const uint32_t range = word & 0x200Fu;
        if (range == 0 || range == 0x200Du)
          break;
        *out++ =
            static_cast<char16_t>((word & 0x0Fu) << 12 | (word & 0x3F00u) >> 2 |
                                  (word >> 16 & 0x3Fu));
        in += 3;
      }
      if (out == first)
        break;
      continue;
    }
    if (left >= 4 && output_end - out >= 2 && (lead & 0xF8) == 0xF0 &&
        IsContinuationByte(in[1]) && IsContinuationByte(in[2]) &&
        IsContinuationByte(in[3])) {
      const uint32_t code_point = (lead & 0x07) << 18 | (in[1] & 0x3Fu) << 12 |
                                  (in[2] & 0x3Fu) << 6 | (in[3] & 0x3Fu);
      if (code_point < kFirstSupplementary || code_point > 0x10FFFF)
        break;
      const uint32_t offset = code_point - kFirstSupplementary;
      out[0] = static_cast<char16_t>(kHighSurrogateFirst + (offset >> 10));
      out[1] = static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF));
      out += 2;
      in += 4;
      continue;
    }
    break;
  }
  input = in;
  output = out;
  if (in == input_end)
    return ChunkResult::Done;
  return DecodeUtf8ChunkExact(input, input_end, output, output_end);
}

// Converts every character whose form fits, unpaired surrogates included,
// with the cursors in locals: runs of text up to an unpaired surrogate many
// units at a time, the rest one by one; the exact step converts from the
// first character that does not fit or a high surrogate that ends the
// input.
ChunkResult EncodeUtf8Chunk(const char16_t*& input,
                            const char16_t* input_end,
                            unsigned char*& output,
                            unsigned char* output_end) {
  const char16_t* in = input;
  unsigned char* out = output;
  while (in < input_end) {
    const size_t room = static_cast<size_t>(output_end - out);
    const uint32_t unit = in[0];
    if (unit < kHighSurrogateFirst || unit > kLowSurrogateLast) {
      const char16_t* const run_start = in;
      EncodeUtf8Run(in, input_end, out, output_end);
      if (in != run_start)
        continue;
      // Near the end of the input or of the buffer.
      const size_t length = EncodedLength(unit);
      if (length > room)
        break;
      WriteForm(unit, length, out);
      ++in;
      continue;
    }
    // A surrogate: a pair, or by itself any but a high one that ends the
    // input.
    const bool is_high = unit <= kHighSurrogateLast;
    if (is_high && input_end - in == 1)
      break;
    if (is_high && in[1] >= kLowSurrogateFirst && in[1] <= kLowSurrogateLast) {
      if (room < 4)
        break;
      const uint32_t code_point = kFirstSupplementary +
                                  ((unit - kHighSurrogateFirst) << 10) +
                                  (in[1] - kLowSurrogateFirst);
      PutFourByteForm(code_point, out);
      out += 4;
      in += 2;
      continue;
    }
    if (room < 3)
      break;
    WriteForm(unit, 3, out);
    ++in;
  }
  input = in;
  output = out;
  if (in == input_end)
    return ChunkResult::Done;
  return EncodeUtf8ChunkExact(input, input_end, output, output_end);
}

// clang-format off
const uint8_t TrailingByteCount[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 00-0F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 10-1F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 20-2F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 30-3F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 40-4F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 50-5F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 60-6F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 70-7F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 80-8F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 90-9F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // A0-AF
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // B0-BF
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // C0-CF
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // D0-DF
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // E0-EF
    3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,  // F0-FF
};
// clang-format on

const uint32_t LeadOffset[4] = {0x00000000, 0x00003080, 0x000E2080, 0x03C82080};

const uint8_t LeadByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

std::u16string DecodeUtf8(const std::string& text) {
  return DecodeUtf8(text.data(), text.size());
}

std::u16string DecodeUtf8(const char* data, size_t length) {
  const unsigned char* input = reinterpret_cast<const unsigned char*>(data);
  return ConvertInChunks<std::u16string>(input, input + length,
                                         DecodeUtf8Chunk);
}

std::string EncodeUtf8(const std::u16string& text) {
  return EncodeUtf8(text.data(), text.size());
}

std::string EncodeUtf8(const char16_t* data, size_t length) {
  return ConvertInChunks<std::string>(data, data + length, EncodeUtf8Chunk);
}

}  // namespace vorel
