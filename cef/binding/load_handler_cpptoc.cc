#include "cef/binding/load_handler_cpptoc.h"

#include "cef/binding/capi/browser.h"
#include "cef/binding/ownership.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK OnLoadingStateChange(cef_load_handler_t*,
                                       cef_browser_t* browser,
                                       int,
                                       int,
                                       int) {
  ReleaseReference(browser);
}

void CEF_CALLBACK OnLoadStart(cef_load_handler_t*,
                              cef_browser_t* browser,
                              cef_frame_t* frame) {
  ReleaseReference(browser);
  ReleaseReference(frame);
}

void CEF_CALLBACK OnLoadEnd(cef_load_handler_t*,
                            cef_browser_t* browser,
                            cef_frame_t* frame,
                            int) {
  ReleaseReference(browser);
  ReleaseReference(frame);
}

void CEF_CALLBACK OnLoadError(cef_load_handler_t*,
                              cef_browser_t* browser,
                              cef_frame_t* frame,
                              cef_errorcode_t,
                              const cef_string_t*,
                              const cef_string_t*) {
  ReleaseReference(browser);
  ReleaseReference(frame);
}

}  // namespace

// static
void LoadHandlerCppToC::FillSlots(cef_load_handler_t* structure) {
  structure->on_loading_state_change = &OnLoadingStateChange;
  structure->on_load_start = &OnLoadStart;
  structure->on_load_end = &OnLoadEnd;
  structure->on_load_error = &OnLoadError;
}

}  // namespace cef_binding
