#ifndef HOST_LONG_TEXT_H_
#define HOST_LONG_TEXT_H_

#include <stddef.h>

#include <string>
#include <string_view>

namespace host {

// Texts longer than this are shown by their start, their length and their
// digest, so that a terminal is not flooded.
constexpr size_t kLongTextBytes = 1000;
// How much of a long text is shown.
constexpr size_t kLongTextStartBytes = 80;

// The SHA-256 digest of TEXT as 64 lowercase hex digits, as sha256sum
// prints it.
std::string Sha256Hex(std::string_view text);

// The first kLongTextStartBytes of a long TEXT, cut before a UTF-8
// character that would not fit whole.
std::string LongTextStart(std::string_view text);

// What follows a long TEXT's start: "... (N bytes, SHA-256 DIGEST)".
std::string LongTextEnd(std::string_view text);

}  // namespace host

#endif  // HOST_LONG_TEXT_H_
