/*
 * Passes the end and the failure of a frame's load from libcef to our C++ handler. FillSlots
 * installs four C functions, two of which merely release the structures they receive. The other
 * two adopt browser and frame into C++ objects, check the pointers they need and only then call
 * the handler, all inside NoThrow. Strings reach the handler as copies made by CopyString.
 */
#include "cef/binding/load_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/capi/browser.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/frame_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/ownership.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK load_handler_on_loading_state_change(cef_load_handler_t*,
                                                       cef_browser_t* browser,
                                                       int,
                                                       int,
                                                       int) {
  // The reference that comes with the browser belongs to the callee, so it has to be released
  // although the event is ignored; otherwise the browser would never lose it.
  ReleaseReference(browser);
}

void CEF_CALLBACK load_handler_on_load_start(cef_load_handler_t*,
                                             cef_browser_t* browser,
                                             cef_frame_t* frame) {
  ReleaseReference(browser);
  ReleaseReference(frame);
}

void CEF_CALLBACK load_handler_on_load_end(cef_load_handler_t* self,
                                           cef_browser_t* browser,
                                           cef_frame_t* frame,
                                           int http_status_code) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // Both are adopted before the check: if frame is null, the browser's reference is still
    // dropped when browser_object goes out of scope.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    if (!Present(slot, "self", self, "browser", browser, "frame", frame)) {
      return;
    }
    LoadHandlerCppToC::Get(self)->OnLoadEnd(browser_object, frame_object,
                                            http_status_code);
  });
}

// |error_text| may be null: empty.
void CEF_CALLBACK load_handler_on_load_error(cef_load_handler_t* self,
                                             cef_browser_t* browser,
                                             cef_frame_t* frame,
                                             cef_errorcode_t error_code,
                                             const cef_string_t* error_text,
                                             const cef_string_t* failed_url) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    // Names and pointers alternate. A null failed_url stops the call here, while error_text is
    // absent from the list because the call goes ahead without it.
    if (!Present(slot, "self", self, "browser", browser, "frame", frame,
                 "failed_url", failed_url)) {
      return;
    }
    LoadHandlerCppToC::Get(self)->OnLoadError(
        browser_object, frame_object, error_code, CopyString(error_text),
        CopyString(failed_url));
  });
}

}  // namespace

// static
void LoadHandlerCppToC::FillSlots(cef_load_handler_t* structure) {
  structure->on_loading_state_change = &load_handler_on_loading_state_change;
  structure->on_load_start = &load_handler_on_load_start;
  structure->on_load_end = &load_handler_on_load_end;
  structure->on_load_error = &load_handler_on_load_error;
}

}  // namespace cef_binding
