#include "standin/testing/registered_extensions.h"

namespace cef_testing {

std::vector<cef_runtime::Extension> RegisteredExtensions() {
  return cef_runtime::RegisteredExtensions();
}

void ClearRegisteredExtensions() {
  cef_runtime::RegisteredExtensions().clear();
}

}  // namespace cef_testing
