#ifndef CEF_INCLUDE_CEF_RENDER_HANDLER_H_
#define CEF_INCLUDE_CEF_RENDER_HANDLER_H_

#include <vector>

#include "include/cef_base.h"
#include "include/cef_browser.h"

// A windowless browser's view, in the browser process.
class CefRenderHandler : public virtual CefBase {
 public:
  typedef cef_paint_element_type_t PaintElementType;
  typedef std::vector<CefRect> RectList;

  // Sets |rect| to the view's place and size; returns true when it did.
  virtual bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) = 0;
  // |buffer| is |width| * |height| BGRA pixels, rows top to bottom, lent
  // for the call.
  virtual void OnPaint(CefRefPtr<CefBrowser> browser,
                       PaintElementType type,
                       const RectList& dirty_rects,
                       const void* buffer,
                       int width,
                       int height) = 0;
};

#endif  // CEF_INCLUDE_CEF_RENDER_HANDLER_H_
