/*
 * Lets libcef report a browser's creation and closing to our C++ handler. FillSlots puts three C
 * functions into the structure; each adopts the browser it is given, checks its pointers and then
 * calls the handler that Get finds behind self. The bodies run inside NoThrow, so an exception
 * ends there, and do_close then answers 0.
 */
#include "cef/binding/life_span_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK
life_span_handler_on_after_created(cef_life_span_handler_t* self,
                                   cef_browser_t* browser) {
  // Taken outside the lambda, where __func__ would name the lambda's own operator() instead of the
  // slot.
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // Adopted before the check, so that the browser's reference is dropped even when self is null.
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return;
    }
    LifeSpanHandlerCppToC::Get(self)->OnAfterCreated(browser_object);
  });
}

int CEF_CALLBACK life_span_handler_do_close(cef_life_span_handler_t* self,
                                            cef_browser_t* browser) {
  const char* const slot = __func__;
  return NoThrow(slot, 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return 0;
    }
    return LifeSpanHandlerCppToC::Get(self)->DoClose(browser_object) ? 1 : 0;
  });
}

void CEF_CALLBACK
life_span_handler_on_before_close(cef_life_span_handler_t* self,
                                  cef_browser_t* browser) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser)) {
      return;
    }
    LifeSpanHandlerCppToC::Get(self)->OnBeforeClose(browser_object);
  });
}

}  // namespace

// static
void LifeSpanHandlerCppToC::FillSlots(cef_life_span_handler_t* structure) {
  structure->on_after_created = &life_span_handler_on_after_created;
  structure->do_close = &life_span_handler_do_close;
  structure->on_before_close = &life_span_handler_on_before_close;
}

}  // namespace cef_binding
