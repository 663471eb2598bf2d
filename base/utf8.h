#ifndef BASE_UTF8_H_
#define BASE_UTF8_H_
#include <string>
namespace vorel {
std::u16string DecodeUtf8(const std::string& text);
}
#endif  // BASE_UTF8_H_
