#include "cef/binding/display_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/no_throw.h"

namespace cef_binding {

namespace {

int CEF_CALLBACK OnConsoleMessage(cef_display_handler_t* self,
                                  cef_browser_t* browser,
                                  const cef_string_t* message,
                                  const cef_string_t* source,
                                  int line) {
  return NoThrow("on_console_message", 0, [&] {
    return DisplayHandlerCppToC::Get(self)->OnConsoleMessage(
               BrowserCToCpp::Adopt(browser), CopyString(message),
               CopyString(source), line)
               ? 1
               : 0;
  });
}

}  // namespace

// static
void DisplayHandlerCppToC::FillSlots(cef_display_handler_t* structure) {
  structure->on_console_message = &OnConsoleMessage;
}

}  // namespace cef_binding
