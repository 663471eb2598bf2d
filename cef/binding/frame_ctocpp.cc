/*
 * Each method forwards to a function pointer of the C structure, passing the structure itself as
 * the first argument. Strings go in as borrowed views and come back through TakeString, while a
 * returned browser or context is wrapped by the Adopt of its own family.
 */
#include "cef/binding/frame_ctocpp.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/v8_context_ctocpp.h"

namespace cef_binding {

void FrameCToCpp::ExecuteJavaScript(const CefString& code,
                                    const CefString& script_url,
                                    int start_line) {
  // The views are named locals because the slot takes them by address; they last until the call
  // has returned.
  const cef_string_t borrowed_code = BorrowString(code);
  const cef_string_t borrowed_url = BorrowString(script_url);
  structure()->execute_java_script(structure(), &borrowed_code, &borrowed_url,
                                   start_line);
}

void FrameCToCpp::LoadURL(const CefString& url) {
  const cef_string_t borrowed = BorrowString(url);
  structure()->load_url(structure(), &borrowed);
}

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
