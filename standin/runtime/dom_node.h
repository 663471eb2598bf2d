#ifndef STANDIN_RUNTIME_DOM_NODE_H_
#define STANDIN_RUNTIME_DOM_NODE_H_

#include "include/cef_dom.h"

namespace standin {

// A node that is editable or not, counting how often it was asked.
class DomNode : public CefDOMNode {
 public:
  explicit DomNode(bool editable) : editable_(editable) {}
  DomNode(const DomNode&) = delete;
  DomNode& operator=(const DomNode&) = delete;

  int is_editable_calls() const { return is_editable_calls_; }

  // CefDOMNode methods.
  bool IsEditable() override {
    ++is_editable_calls_;
    return editable_;
  }

 private:
  const bool editable_;
  int is_editable_calls_ = 0;

  IMPLEMENT_REFCOUNTING(DomNode);
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_DOM_NODE_H_
