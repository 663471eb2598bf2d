#ifndef CEF_BINDING_CEF_STRINGS_H_
#define CEF_BINDING_CEF_STRINGS_H_

#include "cef/binding/capi/base.h"
#include "include/internal/cef_string.h"

// Every CefString crossing to or from libcef goes through these (the rules
// are in ownership.h).
namespace cef_binding {

// A cef_string_t that borrows |text|'s units for the length of one call.
cef_string_t BorrowString(const CefString& text);

// A copy of a string CEF lends; null is the empty string.
CefString CopyString(const cef_string_t* text);

// A copy of a string CEF handed over, which is then freed; null is the
// empty string.
CefString TakeString(cef_string_userfree_t text);

// Sets the caller's |out| to a copy of |text|; the library frees what |out|
// held. Returns false when |out| is null or the library refused.
bool SetString(const CefString& text, cef_string_t* out);

}  // namespace cef_binding

#endif  // CEF_BINDING_CEF_STRINGS_H_
