/*
 * Forwards libcef's notice that a render process ended to the C++ request handler behind the C
 * structure. FillSlots installs the callback, which wraps the browser, checks both pointers and
 * then calls the handler inside NoThrow.
 */
#include "cef/binding/request_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK
request_handler_on_render_process_terminated(cef_request_handler_t* self,
                                             cef_browser_t* browser,
                                             cef_termination_status_t status) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // Wrapped before the check, so that the early return for a null |self| still leaves the
    // browser to a smart pointer.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return;
    }
    RequestHandlerCppToC::Get(self)->OnRenderProcessTerminated(browser_object,
                                                               status);
  });
}

}  // namespace

// static
void RequestHandlerCppToC::FillSlots(cef_request_handler_t* structure) {
  structure->on_render_process_terminated =
      &request_handler_on_render_process_terminated;
}

}  // namespace cef_binding
