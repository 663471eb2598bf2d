#include "cef/binding/request_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/no_throw.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK OnRenderProcessTerminated(cef_request_handler_t* self,
                                            cef_browser_t* browser,
                                            cef_termination_status_t status) {
  NoThrow("on_render_process_terminated", [&] {
    RequestHandlerCppToC::Get(self)->OnRenderProcessTerminated(
        BrowserCToCpp::Adopt(browser), status);
  });
}

}  // namespace

// static
void RequestHandlerCppToC::FillSlots(cef_request_handler_t* structure) {
  structure->on_render_process_terminated = &OnRenderProcessTerminated;
}

}  // namespace cef_binding
