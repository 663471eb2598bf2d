/*
 * Builds a CefString from UTF-16 text.
 */
#include "include/internal/cef_string.h"

#include <utility>

CefString::CefString(std::u16string utf16) : text_(std::move(utf16)) {}

// Null gives empty text; std::u16string cannot be built from null.
CefString::CefString(const char16_t* utf16)
    : text_(utf16 ? std::u16string(utf16) : std::u16string()) {}
