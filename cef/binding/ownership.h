// The ownership rules of libcef's C interface, followed by every adapter of
// cef/binding:
//
// References (every structure begins with a cef_base_t):
//  - A structure returned to a caller, as a function's result or through an
//    out-parameter such as cef_v8handler_t::execute's |retval|, carries one
//    reference that the caller owns and releases.
//  - A structure passed as an argument carries one reference that the
//    callee owns: the caller adds it before the call, the callee releases
//    it (or keeps it). This holds both ways: for CEF's structures that we
//    pass back to CEF and for ours that CEF passes to us.
//  - |self| carries none: the caller holds its own.
//  - An in/out structure parameter (|retval|) comes in null or holding a
//    reference the callee takes over, and goes out null or holding one for
//    the caller.
//
// Strings (cef_string_t, UTF-16):
//  - A `const cef_string_t*` argument is borrowed for the call; the callee
//    copies what it keeps.
//  - A cef_string_userfree_t result belongs to the caller, who frees it with
//    cef_string_userfree_utf16_free.
//  - A `cef_string_t*` out-parameter (|exception|) is the caller's string;
//    the callee sets it with cef_string_utf16_set, which frees what it held.
#ifndef CEF_BINDING_OWNERSHIP_H_
#define CEF_BINDING_OWNERSHIP_H_

#include "cef/binding/capi/base.h"

namespace cef_binding {

// Adds the reference that a callee takes over and returns |structure|;
// null stays null.
template <class Struct>
Struct* AddReference(Struct* structure) {
  if (structure) {
    structure->base.add_ref(&structure->base);
  }
  return structure;
}

// Drops a reference we own; null is ignored.
template <class Struct>
void ReleaseReference(Struct* structure) {
  if (structure) {
    structure->base.release(&structure->base);
  }
}

}  // namespace cef_binding

#endif  // CEF_BINDING_OWNERSHIP_H_
