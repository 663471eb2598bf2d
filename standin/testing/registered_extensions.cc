/*
 * Empties the shared extension list, which releases the handler references.
 */
#include "standin/testing/registered_extensions.h"

namespace standin {

void ClearRegisteredExtensions() {
  RegisteredExtensions().clear();
}

}  // namespace standin
