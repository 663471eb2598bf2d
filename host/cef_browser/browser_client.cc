/*
 * Turns CEF's callbacks for one client's browsers into controller calls that name each browser by
 * number. The client's own browser has the number given at construction; a popup gets one when it
 * is created, kept under its CEF identifier. Later callbacks look the number up through NumberOf,
 * so creation must come first for a popup to be told apart.
 */
#include "host/cef_browser/browser_client.h"

#include "host/cef_browser/controller.h"

namespace host {

namespace {

// A null frame counts as not main, so its load events are dropped.
bool IsMain(const CefRefPtr<CefFrame>& frame) {
  return frame && frame->IsMain();
}

bool IsPopup(const CefRefPtr<CefBrowser>& browser) {
  return browser && browser->IsPopup();
}

// The number of the next popup, in any browser.
int NextPopupNumber() {
  // One counter serves all clients, so popups of different browsers never share a number: the
  // first gets kFirstPopupNumber, the next one more.
  static int next = BrowserClient::kFirstPopupNumber;
  return next++;
}

}  // namespace

BrowserClient::BrowserClient(Controller* controller, int number)
    : controller_(controller), number_(number) {}

bool BrowserClient::OnProcessMessageReceived(
    CefRefPtr<CefBrowser> browser,
    CefProcessId,
    CefRefPtr<CefProcessMessage> message) {
  // Returning true tells CEF the message was handled, whatever the controller made of it.
  controller_->OnProcessMessage(NumberOf(browser), message);
  return true;
}

void BrowserClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  if (!IsPopup(browser)) {
    controller_->OnAfterCreated(number_, 0, browser);
    return;
  }
  const int popup = NextPopupNumber();
  // Stored before the controller hears of the popup, so callbacks that arrive during that call
  // already find its number.
  popups_[browser->GetIdentifier()] = popup;
  controller_->OnAfterCreated(popup, number_, browser);
}

void BrowserClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  controller_->OnBeforeClose(NumberOf(browser));
}

void BrowserClient::OnLoadEnd(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              int) {
  if (IsMain(frame))
    controller_->OnMainFrameLoaded(NumberOf(browser));
}

void BrowserClient::OnLoadError(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                ErrorCode error_code,
                                const CefString& error_text,
                                const CefString& failed_url) {
  if (IsMain(frame)) {
    controller_->OnMainFrameFailed(NumberOf(browser), error_code,
                                   error_text.ToString(),
                                   failed_url.ToString());
  }
}

bool BrowserClient::OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                                     const CefString& message,
                                     const CefString&,
                                     int) {
  // True keeps the message out of CEF's log.
  return controller_->OnConsoleMessage(NumberOf(browser), message.ToString());
}

// Every browser of this client, popups included, gets the same fixed view size.
bool BrowserClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  rect = CefRect(0, 0, kViewWidth, kViewHeight);
  return true;
}

void BrowserClient::OnPaint(CefRefPtr<CefBrowser> browser,
                            PaintElementType type,
                            const RectList&,
                            const void* buffer,
                            int width,
                            int height) {
  // Only the page view is passed on; PET_POPUP paints, such as an open select list, have their own
  // size and would be taken for the whole view.
  if (type == PET_VIEW)
    controller_->OnPaint(NumberOf(browser), buffer, width, height);
}

// A null browser, or a popup with no entry yet, falls back to the client's own number.
int BrowserClient::NumberOf(const CefRefPtr<CefBrowser>& browser) const {
  if (!IsPopup(browser))
    return number_;
  const auto popup = popups_.find(browser->GetIdentifier());
  return popup == popups_.end() ? number_ : popup->second;
}

void BrowserClient::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                              TerminationStatus status) {
  controller_->OnRendererTerminated(NumberOf(browser), status);
}

}  // namespace host
