#ifndef CEF_BINDING_DOM_NODE_CTOCPP_H_
#define CEF_BINDING_DOM_NODE_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/values.h"
#include "include/cef_dom.h"

namespace cef_binding {

// A node of a document in libcef's renderer.
class DomNodeCToCpp : public CToCpp<DomNodeCToCpp, CefDOMNode, cef_domnode_t> {
 public:
  static constexpr char kFamily[] = "domnode";
  explicit DomNodeCToCpp(cef_domnode_t* structure) : CToCpp(structure) {}

  // CefDOMNode methods.
  bool IsEditable() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_DOM_NODE_CTOCPP_H_
