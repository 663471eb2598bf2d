#ifndef CEF_BINDING_BROWSER_PROCESS_HANDLER_CPPTOC_H_
#define CEF_BINDING_BROWSER_PROCESS_HANDLER_CPPTOC_H_

#include "cef/binding/capi/app.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_browser_process_handler.h"

namespace cef_binding {

// Our browser-process handler as libcef calls it: the launches of
// sub-processes reach it; the other slots only drop the references they were
// given.
class BrowserProcessHandlerCppToC
    : public CppToC<BrowserProcessHandlerCppToC,
                    CefBrowserProcessHandler,
                    cef_browser_process_handler_t> {
 public:
  static constexpr char kFamily[] = "browser_process_handler";
  static void FillSlots(cef_browser_process_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_BROWSER_PROCESS_HANDLER_CPPTOC_H_
