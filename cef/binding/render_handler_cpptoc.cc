/*
 * Lets libcef ask our C++ render handler for the view's rectangle and hand it a painted buffer.
 * Both C functions run inside NoThrow, adopt the browser reference first, check their pointers and
 * then call the handler found from |self|. FillSlots stores them in the structure through which
 * libcef reaches them.
 */
#include "cef/binding/render_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"

namespace cef_binding {

namespace {

int CEF_CALLBACK render_handler_get_view_rect(cef_render_handler_t* self,
                                              cef_browser_t* browser,
                                              cef_rect_t* rect) {
  // Taken outside the lambda, where __func__ would name the lambda's operator() instead of this
  // slot.
  const char* const slot = __func__;
  return NoThrow(slot, 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser, "rect", rect)) {
      return 0;
    }
    CefRect view;
    // If the handler returns false, |*rect| stays unwritten and the result is 0. A view of 0, 0,
    // 800, 600 is copied field by field and the result is 1.
    if (!RenderHandlerCppToC::Get(self)->GetViewRect(browser_object, view)) {
      return 0;
    }
    *rect = {view.x, view.y, view.width, view.height};
    return 1;
  });
}

void CEF_CALLBACK render_handler_on_paint(cef_render_handler_t* self,
                                          cef_browser_t* browser,
                                          cef_paint_element_type_t type,
                                          size_t dirty_rects_count,
                                          const cef_rect_t* dirty_rects,
                                          const void* buffer,
                                          int width,
                                          int height) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    if (!Present(slot, "self", self, "browser", browser, "buffer", buffer) ||
        !PresentArray(slot, "dirty_rects", dirty_rects, dirty_rects_count)) {
      return;
    }
    // The handler gets its own copy of the rectangles; a count of 0 gives it an empty list.
    CefRenderHandler::RectList rects;
    for (size_t i = 0; i < dirty_rects_count; ++i) {
      const cef_rect_t& r = dirty_rects[i];
      rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    // |buffer| is passed on as the caller's pointer, neither copied nor freed here.
    RenderHandlerCppToC::Get(self)->OnPaint(browser_object, type, rects, buffer,
                                            width, height);
  });
}

}  // namespace

// static
void RenderHandlerCppToC::FillSlots(cef_render_handler_t* structure) {
  structure->get_view_rect = &render_handler_get_view_rect;
  structure->on_paint = &render_handler_on_paint;
}

}  // namespace cef_binding
