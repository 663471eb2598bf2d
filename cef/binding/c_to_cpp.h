#ifndef CEF_BINDING_C_TO_CPP_H_
#define CEF_BINDING_C_TO_CPP_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/ownership.h"
#include "include/cef_base.h"

namespace cef_binding {

// CEF's C structure |Struct| seen by us as the C++ object |Interface|: a
// reference-counted object of ours that holds one reference to the
// structure and releases it when it is destroyed.
//
// |Family| derives from this class, implements |Interface| by calling the
// slots of structure() and has a constructor taking the structure.
template <class Family, class Interface, class Struct>
class CToCpp : public Interface {
 public:
  // An object for |structure|, which carries a reference the object takes
  // over (see ownership.h); null for null.
  static CefRefPtr<Interface> Adopt(Struct* structure) {
    if (!structure) {
      return nullptr;
    }
    try {
      return new Family(structure);
    } catch (...) {
      ReleaseReference(structure);
      throw;
    }
  }

  // |structure| with a reference added: for structures that come without
  // one, such as |self| or what CEF only lends.
  static CefRefPtr<Interface> Retain(Struct* structure) {
    return Adopt(AddReference(structure));
  }

  // The structure behind |object| with a new reference for a callee; null
  // when |object| is null or not one of these objects.
  static Struct* PassReference(Interface* object) {
    Family* family = dynamic_cast<Family*>(object);
    return family ? AddReference(family->structure_) : nullptr;
  }

  CToCpp(const CToCpp&) = delete;
  CToCpp& operator=(const CToCpp&) = delete;

 protected:
  explicit CToCpp(Struct* structure) : structure_(structure) {}
  ~CToCpp() override { ReleaseReference(structure_); }

  Struct* structure() const { return structure_; }

 private:
  Struct* const structure_;

  IMPLEMENT_REFCOUNTING(CToCpp);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_C_TO_CPP_H_
