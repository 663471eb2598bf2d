#ifndef CEF_BINDING_RESOURCE_BUNDLE_HANDLER_CPPTOC_H_
#define CEF_BINDING_RESOURCE_BUNDLE_HANDLER_CPPTOC_H_

#include "cef/binding/capi/app.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_resource_bundle_handler.h"

namespace cef_binding {

// Our resource-bundle handler as libcef calls it. CefResourceBundleHandler
// has no operations here: every slot answers "not provided".
class ResourceBundleHandlerCppToC
    : public CppToC<ResourceBundleHandlerCppToC,
                    CefResourceBundleHandler,
                    cef_resource_bundle_handler_t> {
 public:
  static constexpr char kFamily[] = "resource_bundle_handler";
  static void FillSlots(cef_resource_bundle_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_RESOURCE_BUNDLE_HANDLER_CPPTOC_H_
