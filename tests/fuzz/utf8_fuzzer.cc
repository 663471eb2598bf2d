// Fuzzes both text conversions. The input as UTF-8: a decoded result encodes
// back to exactly the input, and a byte that never occurs in UTF-8 makes the
// result empty. The input as little-endian UTF-16 units: without an unpaired
// surrogate they survive a round trip; with one, the encoded text does not
// decode.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/utf8.h"

namespace {

// Ends the run as a crash, naming the broken invariant, unless |condition|.
void Check(bool condition, const char* invariant) {
  if (condition)
    return;
  std::fprintf(stderr, "utf8_fuzzer: %s\n", invariant);
  std::abort();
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

void CheckDecode(const std::string& bytes) {
  const std::u16string units = vorel::DecodeUtf8(bytes);
  if (!units.empty())
    Check(vorel::EncodeUtf8(units) == bytes, "decoded text encodes otherwise");
  if (HasIllFormedByte(bytes))
    Check(units.empty(), "ill-formed UTF-8 decoded");
}

void CheckEncode(const std::u16string& units) {
  const std::u16string decoded = vorel::DecodeUtf8(vorel::EncodeUtf8(units));
  if (HasUnpairedSurrogate(units))
    Check(decoded.empty(), "an unpaired surrogate survived a round trip");
  else
    Check(decoded == units, "well-formed UTF-16 changed in a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckDecode(std::string(reinterpret_cast<const char*>(data), size));

  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  CheckEncode(units);
  return 0;
}
