#ifndef STANDIN_TESTING_REGISTERED_EXTENSIONS_H_
#define STANDIN_TESTING_REGISTERED_EXTENSIONS_H_

#include "standin/runtime/extension_registry.h"

namespace standin {

// What CefRegisterExtension has accepted is RegisteredExtensions()
// (extension_registry.h).

// Forgets every registered extension and drops the references to their
// handlers; for use between tests.
void ClearRegisteredExtensions();

}  // namespace standin

#endif  // STANDIN_TESTING_REGISTERED_EXTENSIONS_H_
