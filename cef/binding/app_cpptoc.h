#ifndef CEF_BINDING_APP_CPPTOC_H_
#define CEF_BINDING_APP_CPPTOC_H_

#include "cef/binding/capi/app.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_app.h"

namespace cef_binding {

// Our application as libcef calls it.
class AppCppToC : public CppToC<AppCppToC, CefApp, cef_app_t> {
 public:
  static constexpr char kFamily[] = "app";
  static void FillSlots(cef_app_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_APP_CPPTOC_H_
