#ifndef BASE_UTF8_CHUNK_H_
#define BASE_UTF8_CHUNK_H_

// The single steps behind DecodeUtf8 and EncodeUtf8 and their tables. Each
// step converts from the input cursor into the output buffer until the input
// ends, the next character's whole output does not fit, or the input is bad.
// On return the input cursor stands on the first element not converted and
// the output cursor just past the last element written.

#include <cstddef>
#include <cstdint>

namespace vorel {

enum class ChunkResult {
  Done = 0,            // The whole input has been converted.
  InputTruncated = 1,  // The input ends inside a character.
  OutputFull = 2,      // The next character's output does not fit.
  InputIllegal = 3,    // The next UTF-8 sequence is ill-formed.
};

// Size of the buffer that each conversion call fills one step at a time.
constexpr size_t kChunkBufferBytes = 8192;
constexpr size_t kDecodeChunkUnits = kChunkBufferBytes / sizeof(char16_t);
constexpr size_t kEncodeChunkBytes = kChunkBufferBytes;

// Continuation bytes announced by a lead byte: 0 for 00-BF, 1 for C0-DF,
// 2 for E0-EF, 3 for F0-F7, 4 for F8-FB, 5 for FC-FF.
extern const uint8_t TrailingByteCount[256];

// What the marker bits add to the sum of the n + 1 bytes of a sequence with
// n trailing bytes (n up to 3; longer sequences are never summed).
extern const uint32_t LeadOffset[4];

// Marker bits of the first byte of an encoded form, by its length 1 to 4.
extern const uint8_t LeadByteMark[5];

// Whether the |length| bytes at |lead| (1 to 6) are exactly one well-formed
// UTF-8 sequence: shortest form, no surrogate, at most U+10FFFF.
bool IsWellFormedUtf8Sequence(const unsigned char* lead, size_t length);

// The exact steps of DecodeUtf8 and EncodeUtf8, one character at a time,
// each sequence judged by IsWellFormedUtf8Sequence and summed through the
// tables. Encoding never returns InputIllegal; a high surrogate as the last
// unit is InputTruncated. The fast variants of these steps are in
// utf8_steps.h.
ChunkResult DecodeUtf8ChunkExact(const unsigned char*& input,
                                 const unsigned char* input_end,
                                 char16_t*& output,
                                 char16_t* output_end);
ChunkResult EncodeUtf8ChunkExact(const char16_t*& input,
                                 const char16_t* input_end,
                                 unsigned char*& output,
                                 unsigned char* output_end);

// The same under the lenient policy: never InputTruncated nor
// InputIllegal.
ChunkResult DecodeUtf8LenientChunkExact(const unsigned char*& input,
                                        const unsigned char* input_end,
                                        char16_t*& output,
                                        char16_t* output_end);
ChunkResult EncodeUtf8LenientChunkExact(const char16_t*& input,
                                        const char16_t* input_end,
                                        unsigned char*& output,
                                        unsigned char* output_end);

// The capacity for a result whose first step wrote |written| elements from
// |converted| of |total| input elements: the whole input at the same rate
// and 1/64 more, so that text of one kind is allocated once. Never more than
// |max_size|.
inline size_t FirstCapacity(size_t written,
                            size_t converted,
                            size_t total,
                            size_t max_size) {
  const uint64_t at_rate =
      (uint64_t{written} * total + converted - 1) / converted;
  const uint64_t capacity = at_rate + at_rate / 64;
  return capacity < max_size ? static_cast<size_t>(capacity) : max_size;
}

// The conversion loop: runs |step| over the whole input, one fixed buffer in
// automatic storage at a time, appending each buffer to the result. A bad
// input discards everything appended. A result of more than one step is
// first given the capacity its first step predicts and grows by doubling
// from there; one that ends up below half its capacity, because the input's
// start predicted too much, is cut down to its size.
template <typename Result, typename Input, typename Unit>
Result ConvertInChunks(
    const Input* input,
    const Input* input_end,
    ChunkResult (*step)(const Input*&, const Input*, Unit*&, Unit*)) {
  Result result;
  if (input == input_end)
    return result;
  constexpr size_t kUnits = kChunkBufferBytes / sizeof(Unit);
  Unit buffer[kUnits];
  static_assert(sizeof(buffer) == kChunkBufferBytes);
  const Input* const input_start = input;
  do {
    Unit* output = buffer;
    ChunkResult status = step(input, input_end, output, buffer + kUnits);
    const size_t written = static_cast<size_t>(output - buffer);
    if (status == ChunkResult::OutputFull && result.empty()) {
      result.reserve(FirstCapacity(
          written, static_cast<size_t>(input - input_start),
          static_cast<size_t>(input_end - input_start), result.max_size()));
    }
    result.append(reinterpret_cast<const typename Result::value_type*>(buffer),
                  written);
    if (status == ChunkResult::InputTruncated ||
        status == ChunkResult::InputIllegal) {
      // Emptied and released, as one returned object throughout.
      result = Result();
      return result;
    }
  } while (input < input_end);
  if (result.capacity() / 2 > result.size())
    result.shrink_to_fit();
  return result;
}

}  // namespace vorel

#endif  // BASE_UTF8_CHUNK_H_
