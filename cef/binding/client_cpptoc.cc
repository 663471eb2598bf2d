#include "cef/binding/client_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/display_handler_cpptoc.h"
#include "cef/binding/life_span_handler_cpptoc.h"
#include "cef/binding/load_handler_cpptoc.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/process_message_ctocpp.h"
#include "cef/binding/render_handler_cpptoc.h"
#include "cef/binding/request_handler_cpptoc.h"

namespace cef_binding {

namespace {

cef_display_handler_t* CEF_CALLBACK GetDisplayHandler(cef_client_t* self) {
  return NoThrow("get_display_handler",
                 static_cast<cef_display_handler_t*>(nullptr), [&] {
                   return DisplayHandlerCppToC::Wrap(
                       ClientCppToC::Get(self)->GetDisplayHandler());
                 });
}

cef_life_span_handler_t* CEF_CALLBACK GetLifeSpanHandler(cef_client_t* self) {
  return NoThrow("get_life_span_handler",
                 static_cast<cef_life_span_handler_t*>(nullptr), [&] {
                   return LifeSpanHandlerCppToC::Wrap(
                       ClientCppToC::Get(self)->GetLifeSpanHandler());
                 });
}

cef_load_handler_t* CEF_CALLBACK GetLoadHandler(cef_client_t* self) {
  return NoThrow("get_load_handler", static_cast<cef_load_handler_t*>(nullptr),
                 [&] {
                   return LoadHandlerCppToC::Wrap(
                       ClientCppToC::Get(self)->GetLoadHandler());
                 });
}

cef_render_handler_t* CEF_CALLBACK GetRenderHandler(cef_client_t* self) {
  return NoThrow("get_render_handler",
                 static_cast<cef_render_handler_t*>(nullptr), [&] {
                   return RenderHandlerCppToC::Wrap(
                       ClientCppToC::Get(self)->GetRenderHandler());
                 });
}

cef_request_handler_t* CEF_CALLBACK GetRequestHandler(cef_client_t* self) {
  return NoThrow("get_request_handler",
                 static_cast<cef_request_handler_t*>(nullptr), [&] {
                   return RequestHandlerCppToC::Wrap(
                       ClientCppToC::Get(self)->GetRequestHandler());
                 });
}

int CEF_CALLBACK OnProcessMessageReceived(cef_client_t* self,
                                          cef_browser_t* browser,
                                          cef_process_id_t source_process,
                                          cef_process_message_t* message) {
  return NoThrow("on_process_message_received", 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefProcessMessage> message_object =
        ProcessMessageCToCpp::Adopt(message);
    return ClientCppToC::Get(self)->OnProcessMessageReceived(
               browser_object, source_process, message_object)
               ? 1
               : 0;
  });
}

}  // namespace

// static
void ClientCppToC::FillSlots(cef_client_t* structure) {
  structure->get_display_handler = &GetDisplayHandler;
  structure->get_life_span_handler = &GetLifeSpanHandler;
  structure->get_load_handler = &GetLoadHandler;
  structure->get_render_handler = &GetRenderHandler;
  structure->get_request_handler = &GetRequestHandler;
  structure->on_process_message_received = &OnProcessMessageReceived;
}

}  // namespace cef_binding
