#include "cef/binding/render_handler_cpptoc.h"

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/no_throw.h"

namespace cef_binding {

namespace {

int CEF_CALLBACK GetViewRect(cef_render_handler_t* self,
                             cef_browser_t* browser,
                             cef_rect_t* rect) {
  return NoThrow("get_view_rect", 0, [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRect view;
    if (!rect ||
        !RenderHandlerCppToC::Get(self)->GetViewRect(browser_object, view)) {
      return 0;
    }
    *rect = {view.x, view.y, view.width, view.height};
    return 1;
  });
}

void CEF_CALLBACK OnPaint(cef_render_handler_t* self,
                          cef_browser_t* browser,
                          cef_paint_element_type_t type,
                          size_t dirty_rects_count,
                          const cef_rect_t* dirty_rects,
                          const void* buffer,
                          int width,
                          int height) {
  NoThrow("on_paint", [&] {
    CefRefPtr<CefBrowser> browser_object = BrowserCToCpp::Adopt(browser);
    CefRenderHandler::RectList rects;
    for (size_t i = 0; dirty_rects && i < dirty_rects_count; ++i) {
      const cef_rect_t& r = dirty_rects[i];
      rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    RenderHandlerCppToC::Get(self)->OnPaint(browser_object, type, rects, buffer,
                                            width, height);
  });
}

}  // namespace

// static
void RenderHandlerCppToC::FillSlots(cef_render_handler_t* structure) {
  structure->get_view_rect = &GetViewRect;
  structure->on_paint = &OnPaint;
}

}  // namespace cef_binding
