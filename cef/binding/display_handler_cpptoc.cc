/*
 * Passes libcef's console messages to our display handler. The slot adopts the browser, copies
 * both strings, calls OnConsoleMessage and answers 1 or 0 for its bool; a null |self| or |browser|
 * or an exception also gives 0.
 */
#include "cef/binding/display_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"

namespace cef_binding {

namespace {

// |message| and |source| may be null: empty.
int CEF_CALLBACK display_handler_on_console_message(cef_display_handler_t* self,
                                                    cef_browser_t* browser,
                                                    const cef_string_t* message,
                                                    const cef_string_t* source,
                                                    int line) {
  const char* const slot = __func__;
  return NoThrow(slot, 0, [&] {
    // Adopted before the check, so that the browser's reference is released even when |self| is
    // null.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return 0;
    }
    return DisplayHandlerCppToC::Get(self)->OnConsoleMessage(
               browser_object, CopyString(message), CopyString(source), line)
               ? 1
               : 0;
  });
}

}  // namespace

// static
void DisplayHandlerCppToC::FillSlots(cef_display_handler_t* structure) {
  structure->on_console_message = &display_handler_on_console_message;
}

}  // namespace cef_binding
