#ifndef CEF_BINDING_BROWSER_CTOCPP_H_
#define CEF_BINDING_BROWSER_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/browser.h"
#include "include/cef_browser.h"

namespace cef_binding {

// A browser of libcef, in the browser process or a renderer.
class BrowserCToCpp : public CToCpp<BrowserCToCpp, CefBrowser, cef_browser_t> {
 public:
  static constexpr char kFamily[] = "browser";
  explicit BrowserCToCpp(cef_browser_t* structure) : CToCpp(structure) {}

  // CefBrowser methods.
  CefRefPtr<CefBrowserHost> GetHost() override;
  int GetIdentifier() override;
  bool IsPopup() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  bool SendProcessMessage(CefProcessId target_process,
                          CefRefPtr<CefProcessMessage> message) override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_BROWSER_CTOCPP_H_
