#ifndef STANDIN_RUNTIME_EXTENSION_REGISTRY_H_
#define STANDIN_RUNTIME_EXTENSION_REGISTRY_H_

#include <string>
#include <vector>

#include "include/cef_v8.h"

namespace standin {

// One extension as CefRegisterExtension accepted it.
struct Extension {
  CefString name;
  CefString code;
  CefRefPtr<CefV8Handler> handler;
};

// The extensions of this process, in the order of registration.
std::vector<Extension>& RegisteredExtensions();

// Whether |code| declares `native function NAME(`.
bool DeclaresNativeFunction(const std::u16string& code,
                            const std::u16string& name);

// The first registered extension that declares the native function |name|,
// or null.
const Extension* FindExtensionForNative(const CefString& name);

}  // namespace standin

#endif  // STANDIN_RUNTIME_EXTENSION_REGISTRY_H_
