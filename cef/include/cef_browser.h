#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_

#include "include/cef_base.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"

class CefBrowserHost;
class CefClient;

// A browser, in the browser process or in a renderer.
class CefBrowser : public virtual CefBase {
 public:
  // The browser process's side of the browser; null in a renderer.
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  virtual int GetIdentifier() = 0;
  // Whether a page opened it (window.open, a link's target).
  virtual bool IsPopup() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
  // Returns whether the message was sent.
  virtual bool SendProcessMessage(CefProcessId target_process,
                                  CefRefPtr<CefProcessMessage> message) = 0;
};

// What the browser process does with a browser. Its methods run on CEF's UI
// thread.
class CefBrowserHost : public virtual CefBase {
 public:
  typedef cef_paint_element_type_t PaintElementType;

  // Starts creating a browser on |url| whose callbacks go to |client|, in
  // the global request context; false when it cannot be started.
  static bool CreateBrowser(const CefWindowInfo& window_info,
                            CefRefPtr<CefClient> client,
                            const CefString& url,
                            const CefBrowserSettings& settings);

  // Asks the browser to close; |force_close| skips the page's onbeforeunload.
  virtual void CloseBrowser(bool force_close) = 0;
  // A windowless browser: gains or loses the keyboard focus.
  virtual void SendFocusEvent(bool set_focus) = 0;
  // A windowless browser: paints |type| whole again.
  virtual void Invalidate(PaintElementType type) = 0;
};

#endif  // CEF_INCLUDE_CEF_BROWSER_H_
