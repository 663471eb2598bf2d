#ifndef CEF_BINDING_V8_HANDLER_CPPTOC_H_
#define CEF_BINDING_V8_HANDLER_CPPTOC_H_

#include "cef/binding/capi/v8.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_v8.h"

namespace cef_binding {

// Our V8 handler as libcef calls it.
class V8HandlerCppToC
    : public CppToC<V8HandlerCppToC, CefV8Handler, cef_v8handler_t> {
 public:
  static constexpr char kFamily[] = "v8handler";
  static void FillSlots(cef_v8handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_V8_HANDLER_CPPTOC_H_
