#include "render/bridge/js_handler.h"

#include <exception>
#include <string>
#include <utility>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"
#include "render/bridge/relay_size.h"
#include "render/common/process_message_names.h"
#include "render/store/data_cache.h"

namespace qel_cef {

namespace {

// The names of the five native functions, made once for every later call.
struct NativeNames {
  const CefString qel_cef_web_function{"QelCefWebFunction"};
  const CefString get_auth{"getAuth"};
  const CefString to_create_course{"toCreateCourse"};
  const CefString to_grab_orders{"toGrabOrders"};
  const CefString get_token{"getToken"};
};

const NativeNames& Names() {
  static const NativeNames names;
  return names;
}

bool IsName(const CefString& name, const CefString& expected) {
  return name.compare(expected) == 0;
}

// Sends "JsCallback" with |name| and |payload| through the browser of the
// current context. Without a context or a browser, or when the message would
// be too large for Chromium's channel, nothing can be delivered: then nothing
// is sent and the result stays unset. A caller that is not |allowed| gets
// false, and nothing is sent.
void Relay(const CefString& name,
           const CefString& payload,
           bool allowed,
           CefRefPtr<CefV8Value>& retval) {
  if (!allowed) {
    retval = CefV8Value::CreateBool(false);
    return;
  }
  if (!RelayFitsOneMessage(name, payload))
    return;
  CefRefPtr<CefBrowser> browser;
  if (CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext())
    browser = context->GetBrowser();
  if (!browser)
    return;

  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create(kJsCallbackMessage);
  CefRefPtr<CefListValue> arguments = message->GetArgumentList();
  arguments->SetString(0, name);
  arguments->SetString(1, payload);
  browser->SendProcessMessage(PID_BROWSER, message);
  retval = CefV8Value::CreateBool(true);
}

// The value stored under |key|; for a caller that is not |allowed|, the
// empty string, without reading the data file.
CefRefPtr<CefV8Value> Lookup(const char* key, bool allowed) {
  return CefV8Value::CreateString(
      allowed ? CefDataCache::GetInstance()->Get(key) : std::string());
}

// The URL of the document of |context|'s frame; empty without one.
std::string FrameUrl(CefRefPtr<CefV8Context> context) {
  CefRefPtr<CefFrame> frame = context ? context->GetFrame() : nullptr;
  return frame ? frame->GetURL().ToString() : std::string();
}

// Whether the calling script may use the bridge: every caller without
// |origins|; with them, the frame of the entered context (where the call
// began) and that of the current one (whose bridge it calls) decide.
bool CallerAllowed(const std::optional<BridgeOrigins>& origins) {
  return !origins ||
         origins->AllowsCall(FrameUrl(CefV8Context::GetEnteredContext()),
                             FrameUrl(CefV8Context::GetCurrentContext()));
}

bool Dispatch(const CefString& name,
              const CefV8ValueList& arguments,
              bool allowed,
              CefRefPtr<CefV8Value>& retval) {
  const NativeNames& names = Names();
  if (IsName(name, names.qel_cef_web_function) && arguments.size() == 1) {
    if (arguments[0]->IsString())
      Relay(name, arguments[0]->GetStringValue(), allowed, retval);
    return true;
  }
  if (IsName(name, names.get_auth)) {
    retval = Lookup("auth", allowed);
    return true;
  }
  if (IsName(name, names.to_create_course) ||
      IsName(name, names.to_grab_orders)) {
    Relay(name, CefString(), allowed, retval);
    return true;
  }
  if (IsName(name, names.get_token)) {
    retval = Lookup("token", allowed);
    return true;
  }
  return false;
}

}  // namespace

CefJSHandler::CefJSHandler(BridgeOrigins origins)
    : origins_(std::move(origins)) {}

bool CefJSHandler::Execute(const CefString& name,
                           CefRefPtr<CefV8Value> /*object*/,
                           const CefV8ValueList& arguments,
                           CefRefPtr<CefV8Value>& retval,
                           CefString& /*exception*/) {
  // Nothing may unwind into the script engine: a call that runs out of
  // memory counts as not handled.
  try {
    return Dispatch(name, arguments, CallerAllowed(origins_), retval);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qel_cef
