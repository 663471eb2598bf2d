#include "render/bridge/bridge_extension.h"

#include <exception>
#include <string>

#include "include/cef_command_line.h"
#include "include/cef_v8.h"
#include "render/bridge/bridge_origins.h"
#include "render/bridge/bridge_script.h"
#include "render/bridge/js_handler.h"

namespace qel_cef {

namespace {

// The handler, limited to the origins of --bridge-origins when the browser
// process gave it.
CefRefPtr<CefV8Handler> NewHandler() {
  CefRefPtr<CefCommandLine> command_line =
      CefCommandLine::GetGlobalCommandLine();
  if (!command_line || !command_line->HasSwitch(kBridgeOriginsSwitch))
    return new CefJSHandler();
  return new CefJSHandler(BridgeOrigins(
      command_line->GetSwitchValue(kBridgeOriginsSwitch).ToString()));
}

}  // namespace

void RegisterBridgeExtension() {
  // A failed registration leaves pages without the bridge; nothing retries.
  // Running out of memory here ends the same way instead of unwinding into
  // CEF.
  try {
    const std::string script = BuildBridgeScript();
    CefRefPtr<CefV8Handler> handler = NewHandler();
    CefRegisterExtension("v8/extern", script, handler);
  } catch (const std::exception&) {
  }
}

}  // namespace qel_cef
