#ifndef CEF_TESTING_REGISTERED_EXTENSIONS_H_
#define CEF_TESTING_REGISTERED_EXTENSIONS_H_

#include <vector>

#include "standin/runtime/extension_registry.h"

namespace cef_testing {

// What CefRegisterExtension has accepted so far (name, code, handler), in
// order.
std::vector<cef_runtime::Extension> RegisteredExtensions();

// Forgets every registered extension and drops the references to their
// handlers; for use between tests.
void ClearRegisteredExtensions();

}  // namespace cef_testing

#endif  // CEF_TESTING_REGISTERED_EXTENSIONS_H_
