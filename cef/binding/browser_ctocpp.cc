/*
 * Forwards calls on a browser to the slots of its C structure and converts the answers to C++
 * types. Host and frame come back as structures whose reference the adopting holder takes over.
 */
#include "cef/binding/browser_ctocpp.h"

#include "cef/binding/browser_host_ctocpp.h"
#include "cef/binding/frame_ctocpp.h"
#include "cef/binding/process_message_ctocpp.h"

namespace cef_binding {

CefRefPtr<CefBrowserHost> BrowserCToCpp::GetHost() {
  return BrowserHostCToCpp::Adopt(structure()->get_host(structure()));
}

int BrowserCToCpp::GetIdentifier() {
  return structure()->get_identifier(structure());
}

bool BrowserCToCpp::IsPopup() {
  return structure()->is_popup(structure()) != 0;
}

CefRefPtr<CefFrame> BrowserCToCpp::GetMainFrame() {
  return FrameCToCpp::Adopt(structure()->get_main_frame(structure()));
}

bool BrowserCToCpp::SendProcessMessage(CefProcessId target_process,
                                       CefRefPtr<CefProcessMessage> message) {
  // Adds a reference for the callee. It is null for a null or foreign message; then nothing is
  // sent and the result is false.
  cef_process_message_t* passed =
      ProcessMessageCToCpp::PassReference(message.get());
  return passed && structure()->send_process_message(
                       structure(), target_process, passed) != 0;
}

}  // namespace cef_binding
