#ifndef CEF_TESTING_FAKE_STRINGS_H_
#define CEF_TESTING_FAKE_STRINGS_H_

#include "cef/binding/capi/base.h"

// The string exports of libcef for test programs (fake_strings.cc defines
// them): they allocate and free as the library does and count what is
// still allocated.

extern "C" {

// The export the binding never calls, with which tests make the strings
// libcef would hand over.
cef_string_userfree_t cef_string_userfree_utf16_alloc(void);

}  // extern "C"

namespace cef_binding {

// Buffers and userfree structures allocated and not yet freed.
int LiveStringAllocations();

// Calls of the UTF-8 conversions so far.
int StringConversions();

}  // namespace cef_binding

#endif  // CEF_TESTING_FAKE_STRINGS_H_
