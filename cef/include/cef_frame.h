#ifndef CEF_INCLUDE_CEF_FRAME_H_
#define CEF_INCLUDE_CEF_FRAME_H_

#include <cstdint>

#include "include/cef_base.h"

class CefBrowser;
class CefV8Context;

// A frame of a browser.
class CefFrame : public virtual CefBase {
 public:
  // Runs |code| in the frame's page; |script_url| and |start_line| name it in
  // error reports.
  virtual void ExecuteJavaScript(const CefString& code,
                                 const CefString& script_url,
                                 int start_line) = 0;
  virtual void LoadURL(const CefString& url) = 0;
  virtual int64_t GetIdentifier() = 0;
  virtual bool IsMain() = 0;
  // The URL of the frame's document.
  virtual CefString GetURL() = 0;
  // Null once the browser is gone.
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  // Null when the frame has no script context.
  virtual CefRefPtr<CefV8Context> GetV8Context() = 0;
};

#endif  // CEF_INCLUDE_CEF_FRAME_H_
