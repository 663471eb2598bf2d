#ifndef HOST_CEF_BROWSER_CEF_REF_H_
#define HOST_CEF_BROWSER_CEF_REF_H_

#include <utility>

#include "cef/binding/ownership.h"

namespace cef_browser {

// One reference to a structure of CEF's, released when this goes away (the
// rules are in cef/binding/ownership.h).
template <class Struct>
class CefRef {
 public:
  CefRef() = default;
  // Takes over the reference STRUCTURE carries: a result or an argument.
  static CefRef Adopt(Struct* structure) { return CefRef(structure); }
  CefRef(CefRef&& other) noexcept
      : structure_(std::exchange(other.structure_, nullptr)) {}
  CefRef& operator=(CefRef&& other) noexcept {
    std::swap(structure_, other.structure_);
    return *this;
  }
  CefRef(const CefRef&) = delete;
  CefRef& operator=(const CefRef&) = delete;
  ~CefRef() { cef_binding::ReleaseReference(structure_); }

  Struct* get() const { return structure_; }
  Struct* operator->() const { return structure_; }
  explicit operator bool() const { return structure_ != nullptr; }
  // The structure with a new reference for a callee that takes one over.
  Struct* Pass() const { return cef_binding::AddReference(structure_); }

 private:
  explicit CefRef(Struct* structure) : structure_(structure) {}

  Struct* structure_ = nullptr;
};

}  // namespace cef_browser

#endif  // HOST_CEF_BROWSER_CEF_REF_H_
