// CefString's UTF-8 conversions in a program on libcef: the library's own,
// as a CEF application's CefString makes them.

#include <cstring>

#include "cef/binding/capi/base.h"
#include "include/internal/cef_string.h"

namespace {

// What libcef converted into |converted|, which is then freed.
template <typename Text, typename Converted>
Text TakeConverted(Converted& converted, void (*clear)(Converted*)) {
  struct Clear {
    Converted& converted;
    void (*clear)(Converted*);
    ~Clear() { clear(&converted); }
  } clear_at_end{converted, clear};
  if (!converted.str)
    return Text();
  return Text(converted.str, converted.length);
}

std::u16string FromUtf8(const char* utf8, size_t length) {
  cef_string_utf16_t converted = {};
  cef_string_utf8_to_utf16(utf8, length, &converted);
  return TakeConverted<std::u16string>(converted, cef_string_utf16_clear);
}

}  // namespace

CefString::CefString(const std::string& utf8)
    : text_(FromUtf8(utf8.data(), utf8.size())) {}

CefString::CefString(const char* utf8)
    : text_(utf8 ? FromUtf8(utf8, std::strlen(utf8)) : std::u16string()) {}

std::string CefString::ToString() const {
  cef_string_utf8_t converted = {};
  cef_string_utf16_to_utf8(text_.data(), text_.size(), &converted);
  return TakeConverted<std::string>(converted, cef_string_utf8_clear);
}
