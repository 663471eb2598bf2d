/*
 * Asks libcef's node and turns its int into a bool.
 */
#include "cef/binding/dom_node_ctocpp.h"

namespace cef_binding {

bool DomNodeCToCpp::IsEditable() {
  return structure()->is_editable(structure()) != 0;
}

}  // namespace cef_binding
