// CefString's UTF-8 conversions on the stand-in: base's lenient policy, as
// Chromium converts.

#include <cstring>

#include "base/utf8.h"
#include "include/internal/cef_string.h"

CefString::CefString(const std::string& utf8)
    : text_(vorel::DecodeUtf8Lenient(utf8)) {}

CefString::CefString(const char* utf8)
    : text_(utf8 ? vorel::DecodeUtf8Lenient(utf8, std::strlen(utf8))
                 : std::u16string()) {}

std::string CefString::ToString() const {
  return vorel::EncodeUtf8Lenient(text_);
}
