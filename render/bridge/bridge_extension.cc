#include "render/bridge/bridge_extension.h"

#include "include/cef_v8.h"
#include "render/bridge/bridge_script.h"
#include "render/bridge/js_handler.h"

namespace qel_cef {

void RegisterBridgeExtension() {
  const std::string script = BuildBridgeScript();
  CefRefPtr<CefV8Handler> handler = new CefJSHandler();
  // A failed registration leaves pages without the bridge; nothing retries.
  CefRegisterExtension("v8/extern", script, handler);
}

}  // namespace qel_cef
