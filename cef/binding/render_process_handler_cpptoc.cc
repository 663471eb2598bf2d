/*
 * Carries libcef's render-process callbacks to our C++ handler: startup, browser and script
 * context lifetimes, navigation, uncaught exceptions, focus and messages. A typical callback wraps
 * its structure arguments in C++ objects, checks the required pointers, then calls the handler
 * behind |self| and turns a bool answer into an int. The wrappers are locals, so their references
 * are dropped when the callback ends unless the handler keeps its own. FillSlots connects the
 * functions to the structure, and a slot it doesn't set never leads here.
 */
#include "cef/binding/render_process_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/dom_node_ctocpp.h"
#include "cef/binding/frame_ctocpp.h"
#include "cef/binding/list_value_ctocpp.h"
#include "cef/binding/load_handler_cpptoc.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/process_message_ctocpp.h"
#include "cef/binding/request_ctocpp.h"
#include "cef/binding/v8_context_ctocpp.h"
#include "cef/binding/v8_exception_ctocpp.h"

namespace cef_binding {

namespace {

// Every structure argument carries a reference that its holder takes over:
// each is adopted before the arguments are checked.

CefRenderProcessHandler* Handler(cef_render_process_handler_t* self) {
  // Yields a plain pointer and takes no reference. It doesn't check |self|, so callers test that
  // with Present before they get here.
  return RenderProcessHandlerCppToC::Get(self);
}

void CEF_CALLBACK render_process_handler_on_render_thread_created(
    cef_render_process_handler_t* self,
    cef_list_value_t* extra_info) {
  // Each callback reads __func__ outside its lambda, since inside it the name would be that of the
  // lambda's operator(). The lambda captures it by reference for Present.
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // Adopting first means that the early return below still releases the list, for example when
    // |self| is null.
    CefRefPtr<CefListValue> extra_info_object =
        ListValueCToCpp::Adopt(extra_info);
    if (!Present(slot, "self", self, "extra_info", extra_info)) {
      return;
    }
    Handler(self)->OnRenderThreadCreated(extra_info_object);
  });
}

void CEF_CALLBACK render_process_handler_on_web_kit_initialized(
    cef_render_process_handler_t* self) {
  // |self| is the only argument and carries no reference, so there is nothing to adopt before the
  // check.
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    if (!Present(slot, "self", self)) {
      return;
    }
    Handler(self)->OnWebKitInitialized();
  });
}

void CEF_CALLBACK
render_process_handler_on_browser_created(cef_render_process_handler_t* self,
                                          cef_browser_t* browser) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // The wrapper takes over the reference that came with this call. A handler that wants the
    // browser later must keep its own CefRefPtr to it.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return;
    }
    Handler(self)->OnBrowserCreated(browser_object);
  });
}

void CEF_CALLBACK
render_process_handler_on_browser_destroyed(cef_render_process_handler_t* self,
                                            cef_browser_t* browser) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // This call brings a reference of its own, separate from the one adopted in the created
    // callback, so it has to be adopted here as well.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return;
    }
    Handler(self)->OnBrowserDestroyed(browser_object);
  });
}

// The one slot here that returns a structure. The result carries a reference for libcef to
// release, so it goes through HandOut rather than through NoThrow and Present directly. The lambda
// puts off the use of |self| until HandOut runs it.
cef_load_handler_t* CEF_CALLBACK
render_process_handler_get_load_handler(cef_render_process_handler_t* self) {
  return HandOut<LoadHandlerCppToC>(
      __func__, self, [&] { return Handler(self)->GetLoadHandler(); });
}

int CEF_CALLBACK render_process_handler_on_before_navigation(
    cef_render_process_handler_t* self,
    cef_browser_t* browser,
    cef_frame_t* frame,
    cef_request_t* request,
    cef_navigation_type_t navigation_type,
    int is_redirect) {
  const char* const slot = __func__;
  return NoThrow(slot, 0, [&] {
    // All three are adopted before any check. If |browser| is null but |frame| and |request| are
    // not, returning 0 still drops the references to the latter two.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefRequest> request_object = RequestCToCpp::Adopt(request);
    if (!Present(slot, "self", self, "browser", browser, "frame", frame,
                 "request", request)) {
      return 0;
    }
    // The C side uses int for truth values: any nonzero |is_redirect|, such as 2, arrives as true,
    // and the handler's answer leaves as exactly 1 or 0. A missing argument also gives 0, the same
    // result as a handler that returns false.
    return Handler(self)->OnBeforeNavigation(browser_object, frame_object,
                                             request_object, navigation_type,
                                             is_redirect != 0)
               ? 1
               : 0;
  });
}

void CEF_CALLBACK
render_process_handler_on_context_created(cef_render_process_handler_t* self,
                                          cef_browser_t* browser,
                                          cef_frame_t* frame,
                                          cef_v8context_t* context) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefV8Context> context_object = V8ContextCToCpp::Adopt(context);
    // Unlike in the focus callback, a null |frame| ends the call here, so the handler can count on
    // all three objects having had a structure.
    if (!Present(slot, "self", self, "browser", browser, "frame", frame,
                 "context", context)) {
      return;
    }
    Handler(self)->OnContextCreated(browser_object, frame_object,
                                    context_object);
  });
}

void CEF_CALLBACK
render_process_handler_on_context_released(cef_render_process_handler_t* self,
                                           cef_browser_t* browser,
                                           cef_frame_t* frame,
                                           cef_v8context_t* context) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    // The wrapper holds one reference to the context for this call only. Whatever the handler
    // stored when the context was created is a separate reference, which it must drop itself.
    CefRefPtr<CefV8Context> context_object = V8ContextCToCpp::Adopt(context);
    if (!Present(slot, "self", self, "browser", browser, "frame", frame,
                 "context", context)) {
      return;
    }
    Handler(self)->OnContextReleased(browser_object, frame_object,
                                     context_object);
  });
}

void CEF_CALLBACK
render_process_handler_on_uncaught_exception(cef_render_process_handler_t* self,
                                             cef_browser_t* browser,
                                             cef_frame_t* frame,
                                             cef_v8context_t* context,
                                             cef_v8exception_t* exception,
                                             cef_v8stack_trace_t* stack_trace) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefV8Context> context_object = V8ContextCToCpp::Adopt(context);
    // Five structures arrive, each with its own reference, so the exception and the stack trace
    // need adopting just as the first three do.
    CefRefPtr<CefV8Exception> exception_object =
        V8ExceptionCToCpp::Adopt(exception);
    CefRefPtr<CefV8StackTrace> stack_trace_object =
        V8StackTraceCToCpp::Adopt(stack_trace);
    // Every pointer is required, the stack trace included: without one the handler isn't told of
    // the exception at all.
    if (!Present(slot, "self", self, "browser", browser, "frame", frame,
                 "context", context, "exception", exception, "stack_trace",
                 stack_trace)) {
      return;
    }
    Handler(self)->OnUncaughtException(browser_object, frame_object,
                                       context_object, exception_object,
                                       stack_trace_object);
  });
}

// |frame| and |node| may be null: no node has focus.
void CEF_CALLBACK render_process_handler_on_focused_node_changed(
    cef_render_process_handler_t* self,
    cef_browser_t* browser,
    cef_frame_t* frame,
    cef_domnode_t* node) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefFrame> frame_object = FrameCToCpp::Adopt(frame);
    CefRefPtr<CefDOMNode> node_object = DomNodeCToCpp::Adopt(node);
    // Only |self| and |browser| are required. Adding |frame| or |node| to this check would stop
    // the handler from hearing that focus was lost.
    if (!Present(slot, "self", self, "browser", browser)) {
      return;
    }
    Handler(self)->OnFocusedNodeChanged(browser_object, frame_object,
                                        node_object);
  });
}

int CEF_CALLBACK render_process_handler_on_process_message_received(
    cef_render_process_handler_t* self,
    cef_browser_t* browser,
    cef_process_id_t source_process,
    cef_process_message_t* message) {
  // |source_process| is a plain enum value: it has no reference to adopt and goes to the handler
  // unchecked.
  const char* const slot = __func__;
  return NoThrow(slot, 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRefPtr<CefProcessMessage> message_object =
        ProcessMessageCToCpp::Adopt(message);
    if (!Present(slot, "self", self, "browser", browser, "message", message)) {
      return 0;
    }
    // Returns 1 if the handler says it dealt with the message and 0 otherwise, including when a
    // required pointer was null.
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
  // A new callback needs both a function above and an assignment here. The function's signature
  // must match the slot's type exactly, or the assignment won't compile.
  structure->on_render_thread_created =
      &render_process_handler_on_render_thread_created;
  structure->on_web_kit_initialized =
      &render_process_handler_on_web_kit_initialized;
  structure->on_browser_created = &render_process_handler_on_browser_created;
  structure->on_browser_destroyed =
      &render_process_handler_on_browser_destroyed;
  structure->get_load_handler = &render_process_handler_get_load_handler;
  structure->on_before_navigation =
      &render_process_handler_on_before_navigation;
  structure->on_context_created = &render_process_handler_on_context_created;
  structure->on_context_released = &render_process_handler_on_context_released;
  structure->on_uncaught_exception =
      &render_process_handler_on_uncaught_exception;
  structure->on_focused_node_changed =
      &render_process_handler_on_focused_node_changed;
  structure->on_process_message_received =
      &render_process_handler_on_process_message_received;
}

}  // namespace cef_binding
