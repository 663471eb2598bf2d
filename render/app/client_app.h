#ifndef RENDER_APP_CLIENT_APP_H_
#define RENDER_APP_CLIENT_APP_H_

#include "include/cef_app.h"
#include "include/cef_render_process_handler.h"

namespace qel_cef {

// The process's CEF application object, its own render-process handler.
class ClientApp : public CefApp, public CefRenderProcessHandler {
 public:
  ClientApp();
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  // CefApp methods.
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override;

  // CefRenderProcessHandler methods.
  void OnWebKitInitialized() override;
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefDOMNode> node) override;

 private:
  // The state carried by the last "FocusedNodeChanged" sent or tried.
  bool focused_node_editable_ = false;

  IMPLEMENT_REFCOUNTING(ClientApp);
};

}  // namespace qel_cef

#endif  // RENDER_APP_CLIENT_APP_H_
