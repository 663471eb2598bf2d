/*
 * Declares the C++ object through which our code drives a cef_browser_host_t. The CToCpp base
 * holds one reference to the structure until the object is destroyed, so the structure outlasts
 * every call made through it.
 */
#ifndef CEF_BINDING_BROWSER_HOST_CTOCPP_H_
#define CEF_BINDING_BROWSER_HOST_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/browser.h"
#include "include/cef_browser.h"

namespace cef_binding {

// The browser process's side of a libcef browser.
class BrowserHostCToCpp
    : public CToCpp<BrowserHostCToCpp, CefBrowserHost, cef_browser_host_t> {
 public:
  static constexpr char kFamily[] = "browser_host";
  // Takes over the caller's reference; Adopt releases it if construction fails.
  explicit BrowserHostCToCpp(cef_browser_host_t* structure)
      : CToCpp(structure) {}

  // CefBrowserHost methods.
  void CloseBrowser(bool force_close) override;
  void SendFocusEvent(bool set_focus) override;
  void Invalidate(PaintElementType type) override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_BROWSER_HOST_CTOCPP_H_
