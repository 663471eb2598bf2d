/*
 * Forwards each call to the matching slot of the C structure, which is also passed as self; bools
 * become 0 or 1.
 */
#include "cef/binding/browser_host_ctocpp.h"

namespace cef_binding {

void BrowserHostCToCpp::CloseBrowser(bool force_close) {
  structure()->close_browser(structure(), force_close);
}

void BrowserHostCToCpp::SendFocusEvent(bool set_focus) {
  structure()->send_focus_event(structure(), set_focus);
}

void BrowserHostCToCpp::Invalidate(PaintElementType type) {
  structure()->invalidate(structure(), type);
}

}  // namespace cef_binding
