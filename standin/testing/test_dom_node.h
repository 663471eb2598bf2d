#ifndef CEF_TESTING_TEST_DOM_NODE_H_
#define CEF_TESTING_TEST_DOM_NODE_H_

#include "standin/runtime/dom_node.h"

namespace cef_testing {

// A node with a chosen IsEditable that counts its IsEditable calls
// (is_editable_calls()).
using TestDomNode = cef_runtime::DomNode;

}  // namespace cef_testing

#endif  // CEF_TESTING_TEST_DOM_NODE_H_
