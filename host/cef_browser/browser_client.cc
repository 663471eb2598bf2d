#include "host/cef_browser/browser_client.h"

#include "host/cef_browser/controller.h"

namespace cef_browser {

namespace {

bool IsMain(const CefRefPtr<CefFrame>& frame) {
  return frame && frame->IsMain();
}

// A popup a page opened shares its opener's client but is no browser of the
// channel: its creation, loads and close leave the opener's state alone.
bool IsPopup(const CefRefPtr<CefBrowser>& browser) {
  return browser && browser->IsPopup();
}

}  // namespace

BrowserClient::BrowserClient(Controller* controller, int number)
    : controller_(controller), number_(number) {}

bool BrowserClient::OnProcessMessageReceived(
    CefRefPtr<CefBrowser>,
    CefProcessId,
    CefRefPtr<CefProcessMessage> message) {
  controller_->OnProcessMessage(number_, message);
  return true;
}

void BrowserClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  if (!IsPopup(browser))
    controller_->OnAfterCreated(number_, browser);
}

void BrowserClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  if (!IsPopup(browser))
    controller_->OnBeforeClose(number_);
}

void BrowserClient::OnLoadEnd(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              int) {
  if (IsMain(frame) && !IsPopup(browser))
    controller_->OnMainFrameLoaded(number_);
}

void BrowserClient::OnLoadError(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                ErrorCode error_code,
                                const CefString& error_text,
                                const CefString& failed_url) {
  if (IsMain(frame) && !IsPopup(browser)) {
    controller_->OnMainFrameFailed(number_, error_code, error_text.ToString(),
                                   failed_url.ToString());
  }
}

bool BrowserClient::OnConsoleMessage(CefRefPtr<CefBrowser>,
                                     const CefString& message,
                                     const CefString&,
                                     int) {
  // True keeps the message out of CEF's log.
  return controller_->OnConsoleMessage(number_, message.ToString());
}

bool BrowserClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  rect = CefRect(0, 0, kViewWidth, kViewHeight);
  return true;
}

void BrowserClient::OnPaint(CefRefPtr<CefBrowser>,
                            PaintElementType type,
                            const RectList&,
                            const void* buffer,
                            int width,
                            int height) {
  if (type == PET_VIEW)
    controller_->OnPaint(number_, buffer, width, height);
}

}  // namespace cef_browser
