/*
 * Builds the two parts of a shortened text, its start and a suffix with length and digest. The
 * caller decides whether a text is long enough to need them.
 */
#include "host/long_text.h"

#include <openssl/evp.h>

namespace host {

std::string Sha256Hex(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(),
                  nullptr)) {
    return "(none)";
  }
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: the byte 0xba becomes "ba".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xf];
  }
  return hex;
}

std::string LongTextStart(std::string_view text) {
  if (text.size() <= kLongTextStartBytes)
    return std::string(text);
  // Back to the lead byte of a character the cut would split.
  size_t end = kLongTextStartBytes;
  // UTF-8 continuation bytes look like 10xxxxxx. If a three-byte character starts at byte 79, byte
  // 80 is a continuation, so the end moves to 79 and the character is dropped.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return std::string(text.substr(0, end));
}

std::string LongTextEnd(std::string_view text) {
  return "... (" + std::to_string(text.size()) + " bytes, SHA-256 " +
         Sha256Hex(text) + ")";
}

}  // namespace host
