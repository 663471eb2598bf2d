#ifndef CEF_INCLUDE_CEF_DISPLAY_HANDLER_H_
#define CEF_INCLUDE_CEF_DISPLAY_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"

// Callbacks about what a browser shows, in the browser process.
class CefDisplayHandler : public virtual CefBase {
 public:
  // A page wrote |message| to its console; true keeps it out of CEF's log.
  virtual bool OnConsoleMessage(CefRefPtr<CefBrowser> /* browser */,
                                const CefString& /* message */,
                                const CefString& /* source */,
                                int /* line */) {
    return false;
  }
};

#endif  // CEF_INCLUDE_CEF_DISPLAY_HANDLER_H_
