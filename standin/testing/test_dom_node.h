#ifndef STANDIN_TESTING_TEST_DOM_NODE_H_
#define STANDIN_TESTING_TEST_DOM_NODE_H_

#include "standin/runtime/dom_node.h"

namespace standin {

// A node with a chosen IsEditable that counts its IsEditable calls
// (is_editable_calls()).
using TestDomNode = standin::DomNode;

}  // namespace standin

#endif  // STANDIN_TESTING_TEST_DOM_NODE_H_
