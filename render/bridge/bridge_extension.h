#ifndef RENDER_BRIDGE_BRIDGE_EXTENSION_H_
#define RENDER_BRIDGE_BRIDGE_EXTENSION_H_

namespace qel_cef {

// Registers the "v8/extern" extension with one new CefJSHandler behind its
// native functions, limited to the origins of the --bridge-origins switch
// when the process's command line has it. Called once per renderer process.
void RegisterBridgeExtension();

}  // namespace qel_cef

#endif  // RENDER_BRIDGE_BRIDGE_EXTENSION_H_
