// Fuzzes the text conversions. The first byte of the input picks the size
// of the buffer that the steps fill; the rest is the text, as UTF-8 bytes
// and as little-endian UTF-16 units:
// - every variant's steps, strict and lenient, return exactly what the exact
//   steps return, step by step: results, cursors and output;
// - decoded text encodes back to exactly the input, and a byte that never
//   occurs in UTF-8 makes the strict result empty;
// - UTF-16 without an unpaired surrogate survives a round trip; with one,
//   the strictly encoded text does not decode;
// - the lenient conversions agree with the strict ones where those succeed,
//   write only well-formed UTF-8, and Utf8LengthLenient is their length.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "base/utf8_chunk.h"
#include "base/utf8_steps.h"

namespace {

using vorel::ChunkResult;

// Ends the run as a crash, naming the broken invariant (and the variant
// that broke it), unless |condition|.
void Check(bool condition, const char* invariant, const char* variant = "") {
  if (condition)
    return;
  std::fprintf(stderr, "utf8_fuzzer: %s %s\n", variant, invariant);
  std::abort();
}

// Every variant this processor runs.
const std::vector<const vorel::Utf8Steps*> kVariants =
    vorel::RunnableUtf8Steps(vorel::CurrentProcessorFeatures());

// What a run of steps did: each step's result, input consumed and output
// written, and all output.
template <typename Output>
struct Run {
  std::vector<size_t> record;
  Output output;
  bool operator==(const Run& other) const {
    return record == other.record && output == other.output;
  }
};

// Drives |step| as the conversion loop does, with a buffer of |size|
// elements, over exactly [begin, end).
template <typename Output, typename Input, typename Unit>
Run<Output> RunSteps(
    const Input* begin,
    const Input* end,
    size_t size,
    ChunkResult (*step)(const Input*&, const Input*, Unit*&, Unit*)) {
  Run<Output> run;
  std::vector<Unit> buffer(size);
  const Input* input = begin;
  while (input < end) {
    const Input* const start = input;
    Unit* output = buffer.data();
    const ChunkResult result = step(input, end, output, buffer.data() + size);
    run.record.push_back(static_cast<size_t>(result));
    run.record.push_back(static_cast<size_t>(input - start));
    run.record.push_back(static_cast<size_t>(output - buffer.data()));
    run.output.append(buffer.data(), output);
    if (result != ChunkResult::OutputFull || output == buffer.data())
      break;
  }
  return run;
}

void CheckDecodeSteps(const std::vector<unsigned char>& bytes, size_t size) {
  const unsigned char* begin = bytes.data();
  const unsigned char* end = begin + bytes.size();
  const auto strict =
      RunSteps<std::u16string>(begin, end, size, vorel::DecodeUtf8ChunkExact);
  const auto lenient = RunSteps<std::u16string>(
      begin, end, size, vorel::DecodeUtf8LenientChunkExact);
  for (const vorel::Utf8Steps* variant : kVariants) {
    Check(RunSteps<std::u16string>(begin, end, size, variant->decode) == strict,
          "decode steps differ from the exact ones", variant->name);
    Check(RunSteps<std::u16string>(begin, end, size, variant->decode_lenient) ==
              lenient,
          "lenient decode steps differ from the exact ones", variant->name);
  }
}

void CheckEncodeSteps(const std::vector<char16_t>& units, size_t size) {
  const char16_t* begin = units.data();
  const char16_t* end = begin + units.size();
  const auto strict =
      RunSteps<std::string>(begin, end, size, vorel::EncodeUtf8ChunkExact);
  const auto lenient = RunSteps<std::string>(
      begin, end, size, vorel::EncodeUtf8LenientChunkExact);
  for (const vorel::Utf8Steps* variant : kVariants) {
    Check(RunSteps<std::string>(begin, end, size, variant->encode) == strict,
          "encode steps differ from the exact ones", variant->name);
    Check(RunSteps<std::string>(begin, end, size, variant->encode_lenient) ==
              lenient,
          "lenient encode steps differ from the exact ones", variant->name);
  }
}

// Whether |bytes| holds a byte that no well-formed UTF-8 sequence contains.
bool HasIllFormedByte(const std::string& bytes) {
  for (unsigned char byte : bytes) {
    if (byte == 0xC0 || byte == 0xC1 || byte >= 0xF5)
      return true;
  }
  return false;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool HasUnpairedSurrogate(const std::u16string& units) {
  for (size_t i = 0; i < units.size(); ++i) {
    if (IsLowSurrogate(units[i]))
      return true;
    if (IsHighSurrogate(units[i])) {
      if (i + 1 == units.size() || !IsLowSurrogate(units[i + 1]))
        return true;
      ++i;
    }
  }
  return false;
}

bool IsUtf8(const std::string& bytes) {
  return vorel::WellFormedUtf8Prefix(bytes.data(), bytes.size()) ==
         bytes.size();
}

void CheckDecode(const std::string& bytes) {
  const std::u16string units = vorel::DecodeUtf8(bytes);
  const std::u16string lenient = vorel::DecodeUtf8Lenient(bytes);
  Check(IsUtf8(vorel::EncodeUtf8Lenient(lenient)),
        "lenient decoding kept an ill-formed sequence");
  if (!bytes.empty()) {
    Check(units.empty() != IsUtf8(bytes),
          "the well-formed prefix disagrees with decoding");
  }
  if (!units.empty()) {
    Check(vorel::EncodeUtf8(units) == bytes, "decoded text encodes otherwise");
    Check(lenient == units, "lenient decoding changed well-formed text");
  }
  if (HasIllFormedByte(bytes))
    Check(units.empty(), "ill-formed UTF-8 decoded");
}

void CheckEncode(const std::u16string& units) {
  const std::u16string decoded = vorel::DecodeUtf8(vorel::EncodeUtf8(units));
  const std::string lenient = vorel::EncodeUtf8Lenient(units);
  Check(IsUtf8(lenient), "lenient encoding wrote ill-formed UTF-8");
  Check(vorel::Utf8LengthLenient(units.data(), units.size()) == lenient.size(),
        "the lenient length is not the lenient result's");
  if (HasUnpairedSurrogate(units)) {
    Check(decoded.empty(), "an unpaired surrogate survived a round trip");
  } else {
    Check(decoded == units, "well-formed UTF-16 changed in a round trip");
    Check(lenient == vorel::EncodeUtf8(units),
          "lenient encoding changed well-formed text");
  }
}

// Small buffers, where steps stop before characters that do not fit, and
// the conversions' own.
size_t BufferSize(uint8_t choice, size_t chunk) {
  return choice < 0xF0 ? 1 + choice % 40 : chunk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t choice = data[0];
  ++data;
  --size;
  // Exactly the text's elements, so that AddressSanitizer sees any read past
  // them.
  const std::vector<unsigned char> bytes(data, data + size);
  std::vector<char16_t> units(size / 2);
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

  CheckDecodeSteps(bytes, BufferSize(choice, vorel::kDecodeChunkUnits));
  CheckEncodeSteps(units, BufferSize(choice, vorel::kEncodeChunkBytes));
  CheckDecode(std::string(bytes.begin(), bytes.end()));
  CheckEncode(std::u16string(units.begin(), units.end()));
  return 0;
}
