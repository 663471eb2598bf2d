#include "cef/binding/life_span_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/no_throw.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK OnAfterCreated(cef_life_span_handler_t* self,
                                 cef_browser_t* browser) {
  NoThrow("on_after_created", [&] {
    LifeSpanHandlerCppToC::Get(self)->OnAfterCreated(
        BrowserCToCpp::Adopt(browser));
  });
}

int CEF_CALLBACK DoClose(cef_life_span_handler_t* self,
                         cef_browser_t* browser) {
  return NoThrow("do_close", 0, [&] {
    return LifeSpanHandlerCppToC::Get(self)->DoClose(
               BrowserCToCpp::Adopt(browser))
               ? 1
               : 0;
  });
}

void CEF_CALLBACK OnBeforeClose(cef_life_span_handler_t* self,
                                cef_browser_t* browser) {
  NoThrow("on_before_close", [&] {
    LifeSpanHandlerCppToC::Get(self)->OnBeforeClose(
        BrowserCToCpp::Adopt(browser));
  });
}

}  // namespace

// static
void LifeSpanHandlerCppToC::FillSlots(cef_life_span_handler_t* structure) {
  structure->on_after_created = &OnAfterCreated;
  structure->do_close = &DoClose;
  structure->on_before_close = &OnBeforeClose;
}

}  // namespace cef_binding
