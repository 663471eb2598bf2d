/*
 * Moves text between CefString and the C string structures. Borrowed structures point into the
 * CefString's own buffer, so that string must outlive them.
 */
#include "cef/binding/cef_strings.h"

namespace cef_binding {

cef_string_t BorrowString(const CefString& text) {
  cef_string_t borrowed = {};
  borrowed.str = const_cast<char16_t*>(text.c_str());
  borrowed.length = text.length();
  return borrowed;
}

CefString CopyString(const cef_string_t* text) {
  if (!text || !text->str) {
    return CefString();
  }
  return CefString(std::u16string(text->str, text->length));
}

CefString TakeString(cef_string_userfree_t text) {
  if (!text) {
    return CefString();
  }
  // The guard frees |text| only after the returned copy is built, and also when copying throws.
  struct Free {
    cef_string_userfree_t text;
    ~Free() { cef_string_userfree_utf16_free(text); }
  } free_at_end{text};
  return CopyString(text);
}

bool SetString(const CefString& text, cef_string_t* out) {
  return out && cef_string_utf16_set(text.c_str(), text.length(), out, 1);
}

}  // namespace cef_binding
