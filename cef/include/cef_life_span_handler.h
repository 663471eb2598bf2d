#ifndef CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
#define CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"

// Callbacks about a browser's life, in the browser process.
class CefLifeSpanHandler : public virtual CefBase {
 public:
  virtual void OnAfterCreated(CefRefPtr<CefBrowser> /* browser */) {}
  // A close was asked for; false lets CEF close the browser's window.
  virtual bool DoClose(CefRefPtr<CefBrowser> /* browser */) { return false; }
  // The last call for |browser|.
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> /* browser */) {}
};

#endif  // CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
