/*
 * Fetches libcef's current or entered script context as a C++ object and forwards that object's
 * methods to the C structure. Contexts, browsers and frames that come back as C pointers each pass
 * through the Adopt of their own wrapper class.
 */
#include "cef/binding/v8_context_ctocpp.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/frame_ctocpp.h"

// static
CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  return cef_binding::V8ContextCToCpp::Adopt(
      cef_v8context_get_current_context());
}

// static
CefRefPtr<CefV8Context> CefV8Context::GetEnteredContext() {
  return cef_binding::V8ContextCToCpp::Adopt(
      cef_v8context_get_entered_context());
}

namespace cef_binding {

bool V8ContextCToCpp::IsValid() {
  // Any nonzero int counts as true, 2 as well as 1.
  return structure()->is_valid(structure()) != 0;
}

CefRefPtr<CefBrowser> V8ContextCToCpp::GetBrowser() {
  return BrowserCToCpp::Adopt(structure()->get_browser(structure()));
}

CefRefPtr<CefFrame> V8ContextCToCpp::GetFrame() {
  return FrameCToCpp::Adopt(structure()->get_frame(structure()));
}

}  // namespace cef_binding
