#ifndef BASE_UTF8_CHARACTER_H_
#define BASE_UTF8_CHARACTER_H_

// The one rule set of every conversion between UTF-8 and UTF-16: how one
// character is read from either form and written in either form, and what a
// policy makes of a character that is not well-formed. The exact steps are
// these applied one character at a time; the fast variants take runs of
// plainly well-formed characters many at a time and leave every other
// character to them.

#include <cstddef>
#include <cstdint>

#include "base/utf8_chunk.h"

namespace vorel {

constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kFirstSupplementary = 0x10000;

[[gnu::always_inline]] inline bool IsSurrogate(uint32_t unit) {
  return unit - 0xD800 < 0x800;
}

[[gnu::always_inline]] inline bool IsHighSurrogate(uint32_t unit) {
  return unit - 0xD800 < 0x400;
}

[[gnu::always_inline]] inline bool IsLowSurrogate(uint32_t unit) {
  return unit - 0xDC00 < 0x400;
}

// The code point of the surrogate pair |high| |low|.
[[gnu::always_inline]] inline uint32_t CodePointOfPair(uint32_t high,
                                                       uint32_t low) {
  return kFirstSupplementary + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// What a conversion makes of a character that is not well-formed.
enum class Utf8Policy {
  // All or nothing: ill-formed or truncated UTF-8 fails the conversion; an
  // unpaired surrogate is written as the three-byte form of its own value,
  // and only a high surrogate that ends the text fails it.
  kStrict,
  // As Chromium converts: every maximal subpart of an ill-formed UTF-8
  // sequence and every unpaired surrogate becomes U+FFFD; nothing fails.
  kLenient,
};

enum class CharacterStatus {
  kWellFormed,
  // UTF-8: the lead byte announces more bytes than the text has left.
  // UTF-16: a high surrogate is the last unit.
  kTruncated,
  // UTF-8: any other ill-formed sequence. UTF-16: a surrogate without its
  // partner.
  kIllFormed,
};

// One character read from the text.
struct CharacterRead {
  CharacterStatus status;
  // The code point when well-formed; for UTF-16 otherwise the unit's own
  // value.
  uint32_t code_point;
  // The elements read. For UTF-8 that is not well-formed: the maximal
  // subpart, the bytes that one U+FFFD stands for.
  size_t length;
};

// The longest start of a well-formed sequence at |lead| (before |end|),
// at least one byte.
size_t MaximalSubpartLength(const unsigned char* lead,
                            const unsigned char* end);

// The sequence at |lead|, judged by the lead byte's trailing count and
// IsWellFormedUtf8Sequence, its bytes summed through the tables.
inline CharacterRead ReadUtf8Character(const unsigned char* lead,
                                       const unsigned char* end) {
  const size_t trailing = TrailingByteCount[*lead];
  if (trailing >= static_cast<size_t>(end - lead))
    return {CharacterStatus::kTruncated, 0, MaximalSubpartLength(lead, end)};
  if (!IsWellFormedUtf8Sequence(lead, trailing + 1))
    return {CharacterStatus::kIllFormed, 0, MaximalSubpartLength(lead, end)};
  uint32_t code_point = 0;
  for (size_t i = 0; i <= trailing; ++i)
    code_point = code_point * 64 + lead[i];
  return {CharacterStatus::kWellFormed, code_point - LeadOffset[trailing],
          trailing + 1};
}

// The character at |unit| (before |end|): a unit outside the surrogates, a
// surrogate pair, or a surrogate by itself.
inline CharacterRead ReadUtf16Character(const char16_t* unit,
                                        const char16_t* end) {
  const uint32_t first = unit[0];
  if (!IsSurrogate(first))
    return {CharacterStatus::kWellFormed, first, 1};
  if (IsHighSurrogate(first)) {
    if (end - unit == 1)
      return {CharacterStatus::kTruncated, first, 1};
    const uint32_t second = unit[1];
    if (IsLowSurrogate(second)) {
      return {CharacterStatus::kWellFormed, CodePointOfPair(first, second), 2};
    }
  }
  return {CharacterStatus::kIllFormed, first, 1};
}

// The length of the UTF-8 form of any value up to U+10FFFF, surrogates
// included.
[[gnu::always_inline]] inline size_t Utf8Length(uint32_t code_point) {
  if (code_point < 0x80)
    return 1;
  if (code_point < 0x800)
    return 2;
  if (code_point < kFirstSupplementary)
    return 3;
  return 4;
}

// Writes the |length|-byte form of |code_point| at |out|, from its last byte
// backwards.
[[gnu::always_inline]] inline void WriteUtf8Character(uint32_t code_point,
                                                      size_t length,
                                                      unsigned char* out) {
  for (size_t i = length - 1; i > 0; --i) {
    out[i] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    code_point >>= 6;
  }
  out[0] = static_cast<unsigned char>(LeadByteMark[length] | code_point);
}

[[gnu::always_inline]] inline size_t Utf16Length(uint32_t code_point) {
  return code_point < kFirstSupplementary ? 1 : 2;
}

// Writes |code_point| (not a surrogate) as one unit or as a pair.
[[gnu::always_inline]] inline void WriteUtf16Character(uint32_t code_point,
                                                       char16_t* out) {
  if (code_point < kFirstSupplementary) {
    out[0] = static_cast<char16_t>(code_point);
    return;
  }
  code_point -= kFirstSupplementary;
  out[0] = static_cast<char16_t>(0xD800 + (code_point >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
}

// Converts the one character at |input| under |kPolicy| and advances both
// cursors past it (Done), or leaves them and says why not.
template <Utf8Policy kPolicy>
ChunkResult DecodeUtf8Character(const unsigned char*& input,
                                const unsigned char* input_end,
                                char16_t*& output,
                                char16_t* output_end) {
  const CharacterRead read = ReadUtf8Character(input, input_end);
  uint32_t code_point = read.code_point;
  if (read.status != CharacterStatus::kWellFormed) {
    if (kPolicy == Utf8Policy::kStrict) {
      return read.status == CharacterStatus::kTruncated
                 ? ChunkResult::InputTruncated
                 : ChunkResult::InputIllegal;
    }
    code_point = kReplacementCharacter;
  }
  const size_t units = Utf16Length(code_point);
  if (static_cast<size_t>(output_end - output) < units)
    return ChunkResult::OutputFull;
  WriteUtf16Character(code_point, output);
  output += units;
  input += read.length;
  return ChunkResult::Done;
}

template <Utf8Policy kPolicy>
ChunkResult EncodeUtf8Character(const char16_t*& input,
                                const char16_t* input_end,
                                unsigned char*& output,
                                unsigned char* output_end) {
  const CharacterRead read = ReadUtf16Character(input, input_end);
  uint32_t code_point = read.code_point;
  if (read.status != CharacterStatus::kWellFormed) {
    if (kPolicy == Utf8Policy::kLenient) {
      code_point = kReplacementCharacter;
    } else if (read.status == CharacterStatus::kTruncated) {
      return ChunkResult::InputTruncated;
    }
  }
  const size_t length = Utf8Length(code_point);
  if (static_cast<size_t>(output_end - output) < length)
    return ChunkResult::OutputFull;
  WriteUtf8Character(code_point, length, output);
  output += length;
  input += read.length;
  return ChunkResult::Done;
}

}  // namespace vorel

#endif  // BASE_UTF8_CHARACTER_H_
