#ifndef CEF_BINDING_C_TO_CPP_H_
#define CEF_BINDING_C_TO_CPP_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/live_objects.h"
#include "cef/binding/ownership.h"
#include "include/cef_base.h"

namespace cef_binding {

// Reports on stderr that an object libcef did not make was not passed to it.
void ReportForeignObject() noexcept;

// CEF's C structure |Struct| seen by us as the C++ object |Interface|: a
// reference-counted object of ours that holds one reference to the
// structure and releases it when it is destroyed.
//
// |Family| derives from this class, implements |Interface| by calling the
// slots of structure(), has a constructor taking the structure and names
// itself in live counts (live_objects.h) with
//   static constexpr char kFamily[] = "browser";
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

  // The structure behind |object| with a new reference for a callee; null
  // when |object| is null or not one of these objects (which is reported:
  // libcef can take only its own).
  static Struct* PassReference(Interface* object) {
    if (!object) {
      return nullptr;
    }
    Family* family = dynamic_cast<Family*>(object);
    if (!family) {
      ReportForeignObject();
      return nullptr;
    }
    return AddReference(family->structure_);
  }

  CToCpp(const CToCpp&) = delete;
  CToCpp& operator=(const CToCpp&) = delete;

 protected:
  explicit CToCpp(Struct* structure) : structure_(structure) { live_.Add(); }
  ~CToCpp() override {
    ReleaseReference(structure_);
    live_.Remove();
  }

  Struct* structure() const { return structure_; }

 private:
  Struct* const structure_;

  static inline LiveCount live_{Family::kFamily, LiveCount::Owner::kLibcefs};

  IMPLEMENT_REFCOUNTING(CToCpp);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_C_TO_CPP_H_
