#ifndef BASE_UTF8_H_
#define BASE_UTF8_H_

#include <cstddef>
#include <string>

namespace vorel {

// Converts UTF-8 bytes to UTF-16 units. All or nothing: input that is not
// well-formed UTF-8 throughout, or that ends inside a character, yields an
// empty string. Zero bytes convert to U+0000.
std::u16string DecodeUtf8(const std::string& text);
std::u16string DecodeUtf8(const char* data, size_t length);

// Converts UTF-16 units to UTF-8 bytes. An unpaired surrogate is written as
// the three-byte form of its own value; only a high surrogate as the last
// unit yields an empty string. Zero units convert to a zero byte.
std::string EncodeUtf8(const std::u16string& text);
std::string EncodeUtf8(const char16_t* data, size_t length);

// The same conversions as Chromium makes them: every maximal subpart of an
// ill-formed UTF-8 sequence (a truncated one included) becomes one U+FFFD,
// and so does every unpaired surrogate. They never fail.
std::u16string DecodeUtf8Lenient(const std::string& text);
std::u16string DecodeUtf8Lenient(const char* data, size_t length);
std::string EncodeUtf8Lenient(const std::u16string& text);
std::string EncodeUtf8Lenient(const char16_t* data, size_t length);

// The length in bytes of EncodeUtf8Lenient's result, without making it.
size_t Utf8LengthLenient(const char16_t* data, size_t length);

// The length of the longest start of |data| that is well-formed UTF-8 (a
// whole number of characters; zero bytes are characters): |length| when
// all of it is.
size_t WellFormedUtf8Prefix(const char* data, size_t length);

}  // namespace vorel

#endif  // BASE_UTF8_H_
