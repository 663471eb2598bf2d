#ifndef HOST_CEF_BROWSER_BROWSER_CLIENT_H_
#define HOST_CEF_BROWSER_BROWSER_CLIENT_H_

#include "cef/binding/capi/client.h"
#include "include/cef_base.h"

namespace cef_browser {

class Controller;

// The client of one windowless browser: its life span, load, display and
// render handlers and its process messages, each handed to the controller
// with the browser's number in the scenario. A popup the page opens gets a
// client of its own, with a number from kFirstPopupNumber on and the number
// of the browser that opened it.
class BrowserClient : public CefBase {
 public:
  static constexpr int kFirstPopupNumber = 1001;

  BrowserClient(Controller* controller, int number, int opener = 0);
  BrowserClient(const BrowserClient&) = delete;
  BrowserClient& operator=(const BrowserClient&) = delete;

  // The structure CEF takes for a new browser, holding one reference.
  static cef_client_t* Wrap(CefRefPtr<BrowserClient> client);

  Controller* controller() const { return controller_; }
  int number() const { return number_; }
  // The number of the browser that opened this one as a popup; 0 for none.
  int opener() const { return opener_; }

  // A number for the next popup; from any thread.
  static int NextPopupNumber();

 private:
  ~BrowserClient() override = default;

  Controller* const controller_;
  const int number_;
  const int opener_;

  IMPLEMENT_REFCOUNTING(BrowserClient);
};

// The size of every browser's view.
inline constexpr int kViewWidth = 800;
inline constexpr int kViewHeight = 600;

}  // namespace cef_browser

#endif  // HOST_CEF_BROWSER_BROWSER_CLIENT_H_
