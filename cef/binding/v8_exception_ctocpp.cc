/*
 * Reads a script exception's message and a stack trace's frame count through libcef's C
 * structures.
 */
#include "cef/binding/v8_exception_ctocpp.h"

#include "cef/binding/cef_strings.h"

namespace cef_binding {

CefString V8ExceptionCToCpp::GetMessage() {
  return TakeString(structure()->get_message(structure()));
}

int V8StackTraceCToCpp::GetFrameCount() {
  return structure()->get_frame_count(structure());
}

}  // namespace cef_binding
