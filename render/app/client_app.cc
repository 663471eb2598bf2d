#include "render/app/client_app.h"

#include <exception>

#include "render/bridge/bridge_extension.h"
#include "render/common/process_message_names.h"

namespace qel_cef {

namespace {

void SendFocusedNodeChanged(CefRefPtr<CefBrowser> browser, bool is_editable) {
  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create(kFocusedNodeChangedMessage);
  message->GetArgumentList()->SetBool(0, is_editable);
  browser->SendProcessMessage(PID_BROWSER, message);
}

}  // namespace

ClientApp::ClientApp() = default;

CefRefPtr<CefRenderProcessHandler> ClientApp::GetRenderProcessHandler() {
  return this;
}

void ClientApp::OnWebKitInitialized() {
  RegisterBridgeExtension();
}

void ClientApp::OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                                     CefRefPtr<CefFrame> /* frame */,
                                     CefRefPtr<CefDOMNode> node) {
  bool is_editable = node.get() && node->IsEditable();
  if (is_editable == focused_node_editable_) {
    return;
  }
  // Changed before the send, so a failed send is not repeated.
  focused_node_editable_ = is_editable;
  try {
    SendFocusedNodeChanged(browser, is_editable);
  } catch (const std::exception&) {
    // Out of memory: the report is lost like a failed send, and no exception
    // reaches CEF.
  }
}

}  // namespace qel_cef
