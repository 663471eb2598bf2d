#ifndef CEF_BINDING_LOAD_HANDLER_CPPTOC_H_
#define CEF_BINDING_LOAD_HANDLER_CPPTOC_H_

#include "cef/binding/capi/client.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_load_handler.h"

namespace cef_binding {

// Our load handler as libcef calls it: loads' ends and errors reach it; the
// other slots only drop the references they were given.
class LoadHandlerCppToC
    : public CppToC<LoadHandlerCppToC, CefLoadHandler, cef_load_handler_t> {
 public:
  static constexpr char kFamily[] = "load_handler";
  static void FillSlots(cef_load_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_LOAD_HANDLER_CPPTOC_H_
