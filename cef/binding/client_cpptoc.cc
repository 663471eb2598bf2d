/*
 * Lets libcef call our browser client through a C structure of function slots. FillSlots installs
 * the callbacks. The getters go through HandOut, which wraps the client's handler in a new
 * structure on each call, while the message callback adopts its arguments, checks them and turns
 * the client's bool into 1 or 0. An exception ends inside the callback, which then answers null or
 * 0.
 */
#include "cef/binding/client_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/display_handler_cpptoc.h"
#include "cef/binding/life_span_handler_cpptoc.h"
#include "cef/binding/load_handler_cpptoc.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/process_message_ctocpp.h"
#include "cef/binding/render_handler_cpptoc.h"
#include "cef/binding/request_handler_cpptoc.h"

namespace cef_binding {

namespace {

cef_display_handler_t* CEF_CALLBACK
client_get_display_handler(cef_client_t* self) {
  return HandOut<DisplayHandlerCppToC>(__func__, self, [&] {
    return ClientCppToC::Get(self)->GetDisplayHandler();
  });
}

cef_life_span_handler_t* CEF_CALLBACK
client_get_life_span_handler(cef_client_t* self) {
  return HandOut<LifeSpanHandlerCppToC>(__func__, self, [&] {
    return ClientCppToC::Get(self)->GetLifeSpanHandler();
  });
}

cef_load_handler_t* CEF_CALLBACK client_get_load_handler(cef_client_t* self) {
  return HandOut<LoadHandlerCppToC>(__func__, self, [&] {
    return ClientCppToC::Get(self)->GetLoadHandler();
  });
}

cef_render_handler_t* CEF_CALLBACK
client_get_render_handler(cef_client_t* self) {
  return HandOut<RenderHandlerCppToC>(__func__, self, [&] {
    return ClientCppToC::Get(self)->GetRenderHandler();
  });
}

cef_request_handler_t* CEF_CALLBACK
client_get_request_handler(cef_client_t* self) {
  return HandOut<RequestHandlerCppToC>(__func__, self, [&] {
    return ClientCppToC::Get(self)->GetRequestHandler();
  });
}

int CEF_CALLBACK
client_on_process_message_received(cef_client_t* self,
                                   cef_browser_t* browser,
                                   cef_process_id_t source_process,
                                   cef_process_message_t* message) {
  // Taken outside the lambda, where __func__ would name the lambda's own operator() and not this
  // slot.
  const char* const slot = __func__;
  return NoThrow(slot, 0, [&] {
    // Both objects arrive with a reference for us, so they are adopted before the null check: if
    // |self| is null but |browser| is not, the early return still releases the browser.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefProcessMessage> message_object =
        ProcessMessageCToCpp::Adopt(message);
    if (!Present(slot, "self", self, "browser", browser, "message", message)) {
      return 0;
    }
    return ClientCppToC::Get(self)->OnProcessMessageReceived(
               browser_object, source_process, message_object)
               ? 1
               : 0;
  });
}

}  // namespace

// static
void ClientCppToC::FillSlots(cef_client_t* structure) {
  // Wrap value-initializes the structure, so a slot not set here stays null.
  structure->get_display_handler = &client_get_display_handler;
  structure->get_life_span_handler = &client_get_life_span_handler;
  structure->get_load_handler = &client_get_load_handler;
  structure->get_render_handler = &client_get_render_handler;
  structure->get_request_handler = &client_get_request_handler;
  structure->on_process_message_received = &client_on_process_message_received;
}

}  // namespace cef_binding
