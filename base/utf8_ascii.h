#ifndef BASE_UTF8_ASCII_H_
#define BASE_UTF8_ASCII_H_

// Copying of ASCII runs between UTF-8 and UTF-16, many elements at a time.
// Each function reads and may write up to |count| elements and returns the
// number of leading ASCII elements of |input| (at most |count|), which it has
// converted; elements written past that number are scratch.

#include <cstddef>

namespace vorel {

size_t WidenAscii(const unsigned char* input, size_t count, char16_t* output);
size_t NarrowAscii(const char16_t* input, size_t count, unsigned char* output);

}  // namespace vorel

#endif  // BASE_UTF8_ASCII_H_
