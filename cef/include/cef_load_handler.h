#ifndef CEF_INCLUDE_CEF_LOAD_HANDLER_H_
#define CEF_INCLUDE_CEF_LOAD_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

// Callbacks about page loads, in the browser process and in renderers.
class CefLoadHandler : public virtual CefBase {
 public:
  typedef cef_errorcode_t ErrorCode;

  // |frame| finished loading; |http_status_code| is 0 for a non-HTTP load.
  virtual void OnLoadEnd(CefRefPtr<CefBrowser> /* browser */,
                         CefRefPtr<CefFrame> /* frame */,
                         int /* http_status_code */) {}
  // |frame| failed to load |failed_url|.
  virtual void OnLoadError(CefRefPtr<CefBrowser> /* browser */,
                           CefRefPtr<CefFrame> /* frame */,
                           ErrorCode /* error_code */,
                           const CefString& /* error_text */,
                           const CefString& /* failed_url */) {}
};

#endif  // CEF_INCLUDE_CEF_LOAD_HANDLER_H_
