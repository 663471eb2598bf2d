#include "cef/binding/load_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/capi/browser.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/frame_ctocpp.h"
#include "cef/binding/no_throw.h"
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

void CEF_CALLBACK OnLoadEnd(cef_load_handler_t* self,
                            cef_browser_t* browser,
                            cef_frame_t* frame,
                            int http_status_code) {
  NoThrow("on_load_end", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    LoadHandlerCppToC::Get(self)->OnLoadEnd(browser_object, frame_object,
                                            http_status_code);
  });
}

void CEF_CALLBACK OnLoadError(cef_load_handler_t* self,
                              cef_browser_t* browser,
                              cef_frame_t* frame,
                              cef_errorcode_t error_code,
                              const cef_string_t* error_text,
                              const cef_string_t* failed_url) {
  NoThrow("on_load_error", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    LoadHandlerCppToC::Get(self)->OnLoadError(
        browser_object, frame_object, error_code, CopyString(error_text),
        CopyString(failed_url));
  });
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
