// CefBrowserHost::CreateBrowser, in a file of its own: only a browser
// process links the client's families.

#include "cef/binding/capi/browser.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/client_cpptoc.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"

// static
bool CefBrowserHost::CreateBrowser(const CefWindowInfo& window_info,
                                   CefRefPtr<CefClient> client,
                                   const CefString& url,
                                   const CefBrowserSettings& settings) {
  // Zeroed first, so that fields not set here reach libcef as zero.
  cef_window_info_t window = {};
  window.windowless_rendering_enabled =
      window_info.windowless_rendering_enabled;
  cef_browser_settings_t browser_settings = {};
  // Tells libcef how large a structure the caller was compiled with.
  browser_settings.size = sizeof(browser_settings);
  browser_settings.windowless_frame_rate = settings.windowless_frame_rate;
  const cef_string_t borrowed_url = cef_binding::BorrowString(url);
  // Wrap's new structure carries one reference, which passes to libcef with the call; a null
  // client goes as null. |borrowed_url| needs |url| only until the call returns.
  return cef_browser_host_create_browser(
             &window, cef_binding::ClientCppToC::Wrap(client), &borrowed_url,
             &browser_settings, nullptr) != 0;
}
