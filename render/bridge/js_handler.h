#ifndef RENDER_BRIDGE_JS_HANDLER_H_
#define RENDER_BRIDGE_JS_HANDLER_H_

#include <optional>

#include "include/cef_v8.h"
#include "render/bridge/bridge_origins.h"

namespace qel_cef {

// Serves the five native functions of the bridge extension: answers getAuth
// and getToken from the data store and relays the others to the browser
// process as "JsCallback".
class CefJSHandler : public CefV8Handler {
 public:
  // Every frame gets the bridge.
  CefJSHandler() = default;
  // Only frames of |origins| do: others get "" from getAuth and getToken,
  // and their relays send nothing and answer false.
  explicit CefJSHandler(BridgeOrigins origins);
  CefJSHandler(const CefJSHandler&) = delete;
  CefJSHandler& operator=(const CefJSHandler&) = delete;

  // CefV8Handler methods.
  bool Execute(const CefString& name,
               CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval,
               CefString& exception) override;

 private:
  const std::optional<BridgeOrigins> origins_;

  IMPLEMENT_REFCOUNTING(CefJSHandler);
};

}  // namespace qel_cef

#endif  // RENDER_BRIDGE_JS_HANDLER_H_
