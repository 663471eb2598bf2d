#ifndef CEF_BINDING_V8_EXCEPTION_CTOCPP_H_
#define CEF_BINDING_V8_EXCEPTION_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/v8.h"
#include "include/cef_v8.h"

namespace cef_binding {

// An exception that script threw in libcef's renderer.
class V8ExceptionCToCpp
    : public CToCpp<V8ExceptionCToCpp, CefV8Exception, cef_v8exception_t> {
 public:
  static constexpr char kFamily[] = "v8exception";
  // Not a C++ exception, whatever the name says.
  explicit V8ExceptionCToCpp(cef_v8exception_t* structure)
      : CToCpp(structure) {}  // NOLINT(bugprone-throw-keyword-missing)

  // CefV8Exception methods.
  CefString GetMessage() override;
};

// The script stack at an uncaught exception.
class V8StackTraceCToCpp
    : public CToCpp<V8StackTraceCToCpp, CefV8StackTrace, cef_v8stack_trace_t> {
 public:
  static constexpr char kFamily[] = "v8stack_trace";
  explicit V8StackTraceCToCpp(cef_v8stack_trace_t* structure)
      : CToCpp(structure) {}

  // CefV8StackTrace methods.
  int GetFrameCount() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_V8_EXCEPTION_CTOCPP_H_
