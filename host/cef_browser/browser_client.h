#ifndef HOST_CEF_BROWSER_BROWSER_CLIENT_H_
#define HOST_CEF_BROWSER_BROWSER_CLIENT_H_

#include <map>

#include "include/cef_client.h"

namespace host {

class Controller;

// The client of one windowless browser: its life span, load, display,
// render and request handlers and its process messages, each handed to the
// controller with the browser's number in the scenario. A popup the page opens
// shares its opener's client and gets a number of its own, from
// kFirstPopupNumber on; the controller learns the number of the browser that
// opened it.
class BrowserClient : public CefClient,
                      public CefLifeSpanHandler,
                      public CefLoadHandler,
                      public CefDisplayHandler,
                      public CefRenderHandler,
                      public CefRequestHandler {
 public:
  static constexpr int kFirstPopupNumber = 1001;

  BrowserClient(Controller* controller, int number);
  BrowserClient(const BrowserClient&) = delete;
  BrowserClient& operator=(const BrowserClient&) = delete;

  // CefClient methods.
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler methods.
  void OnLoadEnd(CefRefPtr<CefBrowser> browser,
                 CefRefPtr<CefFrame> frame,
                 int http_status_code) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   ErrorCode error_code,
                   const CefString& error_text,
                   const CefString& failed_url) override;

  // CefDisplayHandler methods.
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                        const CefString& message,
                        const CefString& source,
                        int line) override;

  // CefRenderHandler methods.
  bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  void OnPaint(CefRefPtr<CefBrowser> browser,
               PaintElementType type,
               const RectList& dirty_rects,
               const void* buffer,
               int width,
               int height) override;

  // CefRequestHandler methods.
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                 TerminationStatus status) override;

 private:
  ~BrowserClient() override = default;

  // The number BROWSER has in the scenario: this client's own, or its
  // popup's.
  int NumberOf(const CefRefPtr<CefBrowser>& browser) const;

  Controller* const controller_;
  const int number_;
  // The popups of this client's browser, by CEF's browser identifier.
  std::map<int, int> popups_;

  IMPLEMENT_REFCOUNTING(BrowserClient);
};

// The size of every browser's view.
inline constexpr int kViewWidth = 800;
inline constexpr int kViewHeight = 600;

}  // namespace host

#endif  // HOST_CEF_BROWSER_BROWSER_CLIENT_H_
