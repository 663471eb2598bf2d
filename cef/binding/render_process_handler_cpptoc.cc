#include "cef/binding/render_process_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/dom_node_ctocpp.h"
#include "cef/binding/frame_ctocpp.h"
#include "cef/binding/list_value_ctocpp.h"
#include "cef/binding/load_handler_cpptoc.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/process_message_ctocpp.h"
#include "cef/binding/request_ctocpp.h"
#include "cef/binding/v8_context_ctocpp.h"
#include "cef/binding/v8_exception_ctocpp.h"

namespace cef_binding {

namespace {

// Every structure argument carries a reference that its holder takes over.

CefRenderProcessHandler* Handler(cef_render_process_handler_t* self) {
  return RenderProcessHandlerCppToC::Get(self);
}

void CEF_CALLBACK OnRenderThreadCreated(cef_render_process_handler_t* self,
                                        cef_list_value_t* extra_info) {
  NoThrow("on_render_thread_created", [&] {
    Handler(self)->OnRenderThreadCreated(ListValueCToCpp::Adopt(extra_info));
  });
}

void CEF_CALLBACK OnWebKitInitialized(cef_render_process_handler_t* self) {
  NoThrow("on_web_kit_initialized",
          [&] { Handler(self)->OnWebKitInitialized(); });
}

void CEF_CALLBACK OnBrowserCreated(cef_render_process_handler_t* self,
                                   cef_browser_t* browser) {
  NoThrow("on_browser_created", [&] {
    Handler(self)->OnBrowserCreated(BrowserCToCpp::Adopt(browser));
  });
}

void CEF_CALLBACK OnBrowserDestroyed(cef_render_process_handler_t* self,
                                     cef_browser_t* browser) {
  NoThrow("on_browser_destroyed", [&] {
    Handler(self)->OnBrowserDestroyed(BrowserCToCpp::Adopt(browser));
  });
}

cef_load_handler_t* CEF_CALLBACK
GetLoadHandler(cef_render_process_handler_t* self) {
  return NoThrow(
      "get_load_handler", static_cast<cef_load_handler_t*>(nullptr),
      [&] { return LoadHandlerCppToC::Wrap(Handler(self)->GetLoadHandler()); });
}

int CEF_CALLBACK OnBeforeNavigation(cef_render_process_handler_t* self,
                                    cef_browser_t* browser,
                                    cef_frame_t* frame,
                                    cef_request_t* request,
                                    cef_navigation_type_t navigation_type,
                                    int is_redirect) {
  return NoThrow("on_before_navigation", 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefRequest> request_object = RequestCToCpp::Adopt(request);
    return Handler(self)->OnBeforeNavigation(browser_object, frame_object,
                                             request_object, navigation_type,
                                             is_redirect != 0)
               ? 1
               : 0;
  });
}

void CEF_CALLBACK OnContextCreated(cef_render_process_handler_t* self,
                                   cef_browser_t* browser,
                                   cef_frame_t* frame,
                                   cef_v8context_t* context) {
  NoThrow("on_context_created", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefV8Context> context_object = V8ContextCToCpp::Adopt(context);
    Handler(self)->OnContextCreated(browser_object, frame_object,
                                    context_object);
  });
}

void CEF_CALLBACK OnContextReleased(cef_render_process_handler_t* self,
                                    cef_browser_t* browser,
                                    cef_frame_t* frame,
                                    cef_v8context_t* context) {
  NoThrow("on_context_released", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefV8Context> context_object = V8ContextCToCpp::Adopt(context);
    Handler(self)->OnContextReleased(browser_object, frame_object,
                                     context_object);
  });
}

void CEF_CALLBACK OnUncaughtException(cef_render_process_handler_t* self,
                                      cef_browser_t* browser,
                                      cef_frame_t* frame,
                                      cef_v8context_t* context,
                                      cef_v8exception_t* exception,
                                      cef_v8stack_trace_t* stack_trace) {
  NoThrow("on_uncaught_exception", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefV8Context> context_object = V8ContextCToCpp::Adopt(context);
    CefRefPtr<CefV8Exception> exception_object =
        V8ExceptionCToCpp::Adopt(exception);
    CefRefPtr<CefV8StackTrace> stack_trace_object =
        V8StackTraceCToCpp::Adopt(stack_trace);
    Handler(self)->OnUncaughtException(browser_object, frame_object,
                                       context_object, exception_object,
                                       stack_trace_object);
  });
}

void CEF_CALLBACK OnFocusedNodeChanged(cef_render_process_handler_t* self,
                                       cef_browser_t* browser,
                                       cef_frame_t* frame,
                                       cef_domnode_t* node) {
  NoThrow("on_focused_node_changed", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefDOMNode> node_object = DomNodeCToCpp::Adopt(node);
    Handler(self)->OnFocusedNodeChanged(browser_object, frame_object,
                                        node_object);
  });
}

int CEF_CALLBACK OnProcessMessageReceived(cef_render_process_handler_t* self,
                                          cef_browser_t* browser,
                                          cef_process_id_t source_process,
                                          cef_process_message_t* message) {
  return NoThrow("on_process_message_received", 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefProcessMessage> message_object =
        ProcessMessageCToCpp::Adopt(message);
    return Handler(self)->OnProcessMessageReceived(
               browser_object, source_process, message_object)
               ? 1
               : 0;
  });
}

}  // namespace

// static
void RenderProcessHandlerCppToC::FillSlots(
    cef_render_process_handler_t* structure) {
  structure->on_render_thread_created = &OnRenderThreadCreated;
  structure->on_web_kit_initialized = &OnWebKitInitialized;
  structure->on_browser_created = &OnBrowserCreated;
  structure->on_browser_destroyed = &OnBrowserDestroyed;
  structure->get_load_handler = &GetLoadHandler;
  structure->on_before_navigation = &OnBeforeNavigation;
  structure->on_context_created = &OnContextCreated;
  structure->on_context_released = &OnContextReleased;
  structure->on_uncaught_exception = &OnUncaughtException;
  structure->on_focused_node_changed = &OnFocusedNodeChanged;
  structure->on_process_message_received = &OnProcessMessageReceived;
}

}  // namespace cef_binding
