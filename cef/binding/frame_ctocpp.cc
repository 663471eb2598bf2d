#include "cef/binding/frame_ctocpp.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/v8_context_ctocpp.h"

namespace cef_binding {

bool FrameCToCpp::IsMain() {
  return structure()->is_main(structure()) != 0;
}

CefString FrameCToCpp::GetURL() {
  return TakeString(structure()->get_url(structure()));
}

int64_t FrameCToCpp::GetIdentifier() {
  return structure()->get_identifier(structure());
}

CefRefPtr<CefBrowser> FrameCToCpp::GetBrowser() {
  return BrowserCToCpp::Adopt(structure()->get_browser(structure()));
}

CefRefPtr<CefV8Context> FrameCToCpp::GetV8Context() {
  return V8ContextCToCpp::Adopt(structure()->get_v8context(structure()));
}

}  // namespace cef_binding
