/*
 * Converts whole strings between UTF-8 and UTF-16 one buffer at a time, and measures text without
 * building a result. The converting functions hand ConvertInChunks a step taken from
 * ActiveUtf8Steps, which it calls until the input is used up or is reported bad. The exact steps
 * here move character by character through the readers and writers of utf8_character.h, with the
 * policy as a template argument. Those readers in turn rely on the sequence checks and tables
 * defined here. Cursors are passed by reference, so a later call resumes where the last one
 * stopped.
 */
#include "base/utf8.h"

#include "base/utf8_character.h"
#include "base/utf8_chunk.h"
#include "base/utf8_steps.h"

namespace vorel {

namespace {

// The range of the second byte of a sequence that begins with |lead| (C2 to
// F4): narrower after E0, ED, F0 and F4; every later byte is 80-BF.
struct ByteRange {
  unsigned char low;
  unsigned char high;
};

// E0 9F BF would spell U+07FF, which two bytes can hold, so the range after E0 starts at A0. The
// default also answers for bytes that begin no sequence; callers rule those out first.
ByteRange SecondByteRange(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};  // Overlong below U+0800.
    case 0xED:
      return {0x80, 0x9F};  // Surrogates D800-DFFF.
    case 0xF0:
      return {0x90, 0xBF};  // Overlong below U+10000.
    case 0xF4:
      return {0x80, 0x8F};  // Above U+10FFFF.
    default:
      return {0x80, 0xBF};
  }
}

bool InRange(unsigned char byte, ByteRange range) {
  return byte >= range.low && byte <= range.high;
}

constexpr ByteRange kContinuation = {0x80, 0xBF};

// A character that cannot be converted leaves both cursors in front of it, so after OutputFull the
// caller can go on with an emptied buffer. Empty input is Done, and so is input whose last
// character exactly fills the buffer.
template <Utf8Policy kPolicy>
ChunkResult DecodeExact(const unsigned char*& input,
                        const unsigned char* input_end,
                        char16_t*& output,
                        char16_t* output_end) {
  while (input < input_end) {
    const ChunkResult result =
        DecodeUtf8Character<kPolicy>(input, input_end, output, output_end);
    if (result != ChunkResult::Done)
      return result;
  }
  return ChunkResult::Done;
}

// Under kStrict an unpaired surrogate in mid-text does not stop the loop: D800 followed by 0061
// becomes ED A0 80 61.
template <Utf8Policy kPolicy>
ChunkResult EncodeExact(const char16_t*& input,
                        const char16_t* input_end,
                        unsigned char*& output,
                        unsigned char* output_end) {
  while (input < input_end) {
    const ChunkResult result =
        EncodeUtf8Character<kPolicy>(input, input_end, output, output_end);
    if (result != ChunkResult::Done)
      return result;
  }
  return ChunkResult::Done;
}

}  // namespace

// One sequence of Table 3-7 of the Unicode Standard: the lead byte fixes the
// length and the range of the second byte, every later byte is 80-BF.
bool IsWellFormedUtf8Sequence(const unsigned char* lead, size_t length) {
  // The length is checked before the lead byte is read, so a length of 0 touches no memory.
  if (length < 1 || length > 4 || TrailingByteCount[*lead] + 1u != length)
    return false;
  // The table gives 80-BF a trailing count of 0, so a stray continuation byte gets this far and is
  // turned down here.
  if (length == 1)
    return *lead < 0x80;
  // C0 and C1 could begin nothing but overlong forms, and F5-F7 nothing below U+110000, although
  // the table gives them counts like their neighbours.
  if (*lead < 0xC2 || *lead > 0xF4 || !InRange(lead[1], SecondByteRange(*lead)))
    return false;
  for (size_t i = 2; i < length; ++i) {
    if (!InRange(lead[i], kContinuation))
      return false;
  }
  return true;
}

size_t MaximalSubpartLength(const unsigned char* lead,
                            const unsigned char* end) {
  // A byte that cannot begin a longer sequence stands alone. Returning at least 1 keeps the
  // lenient loop moving forward.
  if (*lead < 0xC2 || *lead > 0xF4)
    return 1;
  const size_t length = TrailingByteCount[*lead] + 1u;
  size_t part = 1;
  // The bound is tested before the byte is read, since the text may end inside the sequence. F0 9F
  // 98 41 gives 3, leaving 41 to be read as a character; E0 80 80 gives 1, because 80 is outside
  // A0-BF, and the lenient policy then makes three U+FFFD of it.
  while (
      part < length && lead + part < end &&
      InRange(lead[part], part == 1 ? SecondByteRange(*lead) : kContinuation)) {
    ++part;
  }
  return part;
}

ChunkResult DecodeUtf8ChunkExact(const unsigned char*& input,
                                 const unsigned char* input_end,
                                 char16_t*& output,
                                 char16_t* output_end) {
  return DecodeExact<Utf8Policy::kStrict>(input, input_end, output, output_end);
}

ChunkResult EncodeUtf8ChunkExact(const char16_t*& input,
                                 const char16_t* input_end,
                                 unsigned char*& output,
                                 unsigned char* output_end) {
  return EncodeExact<Utf8Policy::kStrict>(input, input_end, output, output_end);
}

// The bytes 61 80 62 become 0061 FFFD 0062 here, where the strict step stops at 80 with
// InputIllegal.
ChunkResult DecodeUtf8LenientChunkExact(const unsigned char*& input,
                                        const unsigned char* input_end,
                                        char16_t*& output,
                                        char16_t* output_end) {
  return DecodeExact<Utf8Policy::kLenient>(input, input_end, output,
                                           output_end);
}

ChunkResult EncodeUtf8LenientChunkExact(const char16_t*& input,
                                        const char16_t* input_end,
                                        unsigned char*& output,
                                        unsigned char* output_end) {
  return EncodeExact<Utf8Policy::kLenient>(input, input_end, output,
                                           output_end);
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

// Entry 0 is padding that lets the length be the index. U+20AC takes three bytes: its top four
// bits are 2, so the lead byte is E0 | 2 = E2, followed by 82 AC.
const uint8_t LeadByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

std::u16string DecodeUtf8(const std::string& text) {
  return DecodeUtf8(text.data(), text.size());
}

std::u16string DecodeUtf8(const char* data, size_t length) {
  // Plain char may be signed; as unsigned char, byte C3 indexes the tables at 195 instead of at a
  // negative offset.
  const auto* input = reinterpret_cast<const unsigned char*>(data);
  return ConvertInChunks<std::u16string>(input, input + length,
                                         ActiveUtf8Steps().decode);
}

std::string EncodeUtf8(const std::u16string& text) {
  return EncodeUtf8(text.data(), text.size());
}

std::string EncodeUtf8(const char16_t* data, size_t length) {
  return ConvertInChunks<std::string>(data, data + length,
                                      ActiveUtf8Steps().encode);
}

std::u16string DecodeUtf8Lenient(const std::string& text) {
  return DecodeUtf8Lenient(text.data(), text.size());
}

std::u16string DecodeUtf8Lenient(const char* data, size_t length) {
  const auto* input = reinterpret_cast<const unsigned char*>(data);
  return ConvertInChunks<std::u16string>(input, input + length,
                                         ActiveUtf8Steps().decode_lenient);
}

std::string EncodeUtf8Lenient(const std::u16string& text) {
  return EncodeUtf8Lenient(text.data(), text.size());
}

std::string EncodeUtf8Lenient(const char16_t* data, size_t length) {
  return ConvertInChunks<std::string>(data, data + length,
                                      ActiveUtf8Steps().encode_lenient);
}

size_t Utf8LengthLenient(const char16_t* data, size_t length) {
  const char16_t* const end = data + length;
  size_t bytes = 0;
  while (data < end) {
    // An unpaired surrogate is read as one unit and counted as the three bytes of U+FFFD, so 0061
    // D800 0062 gives 1 + 3 + 1 = 5. A pair advances by two units and counts 4.
    const CharacterRead read = ReadUtf16Character(data, end);
    bytes += read.status == CharacterStatus::kWellFormed
                 ? Utf8Length(read.code_point)
                 : Utf8Length(kReplacementCharacter);
    data += read.length;
  }
  return bytes;
}

size_t WellFormedUtf8Prefix(const char* data, size_t length) {
  const auto* const start = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* input = start;
  // The strict step is used for its input cursor alone; the units it writes are thrown away.
  const DecodeStep decode = ActiveUtf8Steps().decode;
  char16_t scratch[kDecodeChunkUnits];
  ChunkResult result = ChunkResult::OutputFull;
  // Starting from OutputFull makes the loop run at least once. Rewinding the output each round
  // reuses the same scratch buffer while the input cursor keeps its place. Done leaves that cursor
  // at the end, and bad input leaves it on the first character not converted: 61 62 E2 82 gives 2.
  while (result == ChunkResult::OutputFull) {
    char16_t* output = scratch;
    result = decode(input, start + length, output, scratch + kDecodeChunkUnits);
  }
  return static_cast<size_t>(input - start);
}

}  // namespace vorel
