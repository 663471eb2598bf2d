#include "render/bridge/bridge_extension.h"

#include <exception>
#include <string>

#include "include/cef_v8.h"
#include "render/bridge/bridge_script.h"
#include "render/bridge/js_handler.h"

namespace qel_cef {

void RegisterBridgeExtension() {
  // A failed registration leaves pages without the bridge; nothing retries.
  // Running out of memory here ends the same way instead of unwinding into
  // CEF.
  try {
    const std::string script = BuildBridgeScript();
    CefRefPtr<CefV8Handler> handler = new CefJSHandler();
    CefRegisterExtension("v8/extern", script, handler);
  } catch (const std::exception&) {
  }
}

}  // namespace qel_cef
