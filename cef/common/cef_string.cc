#include "include/internal/cef_string.h"

#include <cstdint>
#include <utility>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one character at |pos| and advances past it. An ill-formed sequence
// yields U+FFFD and advances past its maximal well-formed prefix (at least
// one byte), so that every error costs exactly one replacement.
char32_t ReadUtf8(const std::string& text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80)
    return lead;
  int trail_count;
  char32_t code;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail_count = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail_count = 2;
    code = lead & 0x0F;
    if (lead == 0xE0)
      low = 0xA0;  // No overlong forms.
    if (lead == 0xED)
      high = 0x9F;  // No surrogates.
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail_count = 3;
    code = lead & 0x07;
    if (lead == 0xF0)
      low = 0x90;  // No overlong forms.
    if (lead == 0xF4)
      high = 0x8F;  // Nothing above U+10FFFF.
  } else {
    return kReplacement;
  }
  for (int i = 0; i < trail_count; ++i) {
    if (pos >= text.size())
      return kReplacement;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < low || byte > high)
      return kReplacement;
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (byte & 0x3F);
    ++pos;
  }
  return code;
}

void AppendUtf16(char32_t code, std::u16string& out) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    // ASCII, the usual text, copies unit by unit.
    const unsigned char byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++pos;
      continue;
    }
    AppendUtf16(ReadUtf8(text, pos), out);
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char32_t code = unit;
    if (IsHighSurrogate(unit) && i + 1 < text.size() &&
        IsLowSurrogate(text[i + 1])) {
      code = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      code = kReplacement;
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace

CefString::CefString(const std::string& utf8) : text_(Utf8ToUtf16(utf8)) {}

CefString::CefString(const char* utf8)
    : text_(utf8 ? Utf8ToUtf16(utf8) : std::u16string()) {}

CefString::CefString(std::u16string utf16) : text_(std::move(utf16)) {}

CefString::CefString(const char16_t* utf16)
    : text_(utf16 ? std::u16string(utf16) : std::u16string()) {}

std::string CefString::ToString() const {
  return Utf16ToUtf8(text_);
}
