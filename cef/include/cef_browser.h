#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_

#include "include/cef_base.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"

// A browser as the renderer sees it.
class CefBrowser : public virtual CefBase {
 public:
  virtual int GetIdentifier() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
  // Returns whether the message was sent.
  virtual bool SendProcessMessage(CefProcessId target_process,
                                  CefRefPtr<CefProcessMessage> message) = 0;
};

#endif  // CEF_INCLUDE_CEF_BROWSER_H_
