#include "base/utf8.h"
namespace vorel {
std::u16string DecodeUtf8(const std::string& text) { return std::u16string(text.begin(), text.end()); }
}
