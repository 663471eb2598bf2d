#include "render/bridge/js_handler.h"

#include <exception>
#include <string>
#include <utility>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"
#include "render/app/process_message_names.h"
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
// current context. Without a context or a browser nothing can be delivered:
// then nothing is sent and the result stays unset.
void Relay(const CefString& name,
           const CefString& payload,
           CefRefPtr<CefV8Value>& retval) {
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

CefRefPtr<CefV8Value> Lookup(const char* key) {
  return CefV8Value::CreateString(CefDataCache::GetInstance()->Get(key));
}

// The URL of the document of |context|'s frame; empty without one. A new
// frame's initial empty document, which has no URL yet, is about:blank.
std::string FrameUrl(CefRefPtr<CefV8Context> context) {
  CefRefPtr<CefFrame> frame = context ? context->GetFrame() : nullptr;
  if (!frame)
    return std::string();
  const std::string url = frame->GetURL().ToString();
  return url.empty() ? "about:blank" : url;
}

// Whether the calling script may use the bridge: the frame of the entered
// context (where the call began) and that of the current one (whose bridge
// it calls) are looked at.
bool CallerAllowed(const BridgeOrigins* origins) {
  if (!origins)
    return true;
  return origins->AllowsCall(FrameUrl(CefV8Context::GetEnteredContext()),
                             FrameUrl(CefV8Context::GetCurrentContext()));
}

bool Dispatch(const CefString& name,
              const CefV8ValueList& arguments,
              CefRefPtr<CefV8Value>& retval,
              const BridgeOrigins* origins) {
  const NativeNames& names = Names();
  const bool relay_name = IsName(name, names.to_create_course) ||
                          IsName(name, names.to_grab_orders);
  const bool relay_text =
      IsName(name, names.qel_cef_web_function) && arguments.size() == 1;
  if (relay_name || relay_text) {
    if (relay_text && !arguments[0]->IsString())
      return true;
    if (!CallerAllowed(origins))
      retval = CefV8Value::CreateBool(false);
    else
      Relay(name, relay_text ? arguments[0]->GetStringValue() : CefString(),
            retval);
    return true;
  }
  const bool auth = IsName(name, names.get_auth);
  if (auth || IsName(name, names.get_token)) {
    retval = CallerAllowed(origins) ? Lookup(auth ? "auth" : "token")
                                    : CefV8Value::CreateString(CefString());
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
    return Dispatch(name, arguments, retval,
                    origins_ ? &*origins_ : nullptr);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qel_cef
