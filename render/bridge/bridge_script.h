#ifndef RENDER_BRIDGE_BRIDGE_SCRIPT_H_
#define RENDER_BRIDGE_BRIDGE_SCRIPT_H_

#include <string>

namespace qel_cef {

// The source of the "v8/extern" extension: one line of ASCII that defines
// WinNativeBridge and the global QelCefWebFunction over five native functions.
std::string BuildBridgeScript();

}  // namespace qel_cef

#endif  // RENDER_BRIDGE_BRIDGE_SCRIPT_H_
