#ifndef CEF_INCLUDE_CEF_CLIENT_H_
#define CEF_INCLUDE_CEF_CLIENT_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_display_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_process_message.h"
#include "include/cef_render_handler.h"
#include "include/cef_request_handler.h"

// A browser's callbacks in the browser process: the handlers it hands out
// (null: none) and the process messages from its renderer.
class CefClient : public virtual CefBase {
 public:
  virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return nullptr; }
  virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return nullptr; }
  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
  virtual CefRefPtr<CefRenderHandler> GetRenderHandler() { return nullptr; }
  virtual CefRefPtr<CefRequestHandler> GetRequestHandler() { return nullptr; }
  // Returns true when the message was handled.
  virtual bool OnProcessMessageReceived(
      CefRefPtr<CefBrowser> /* browser */,
      CefProcessId /* source_process */,
      CefRefPtr<CefProcessMessage> /* message */) {
    return false;
  }
};

#endif  // CEF_INCLUDE_CEF_CLIENT_H_
