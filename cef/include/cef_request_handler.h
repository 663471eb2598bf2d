#ifndef CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
#define CEF_INCLUDE_CEF_REQUEST_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"

// Callbacks about a browser's requests and its renderer, in the browser
// process.
class CefRequestHandler : public virtual CefBase {
 public:
  typedef cef_termination_status_t TerminationStatus;

  // The renderer of |browser| ended when it was not to end, as |status|
  // says; CEF has handled the end, and a new page gets a new renderer.
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> /* browser */,
                                         TerminationStatus /* status */) {}
};

#endif  // CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
