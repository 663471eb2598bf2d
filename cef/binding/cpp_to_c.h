#ifndef CEF_BINDING_CPP_TO_C_H_
#define CEF_BINDING_CPP_TO_C_H_

#include <atomic>
#include <type_traits>
#include <utility>

#include "cef/binding/capi/base.h"
#include "include/cef_base.h"

namespace cef_binding {

// Our C++ object |Interface| seen by CEF as the C structure |Struct|: a
// wrapper whose first member is the structure (which begins with its
// cef_base_t), with an atomic count of CEF's references and one reference
// to our object. The last release deletes the wrapper, once, and so drops
// our object's reference.
//
// |Family| derives from this class and provides
//   static void FillSlots(Struct* structure);
// which sets every function slot; slots find our object with Get().
template <class Family, class Interface, class Struct>
class CppToC {
 public:
  // A new structure for |object| holding one reference, which its receiver
  // takes over (see ownership.h); null for null.
  static Struct* Wrap(CefRefPtr<Interface> object) {
    if (!object) {
      return nullptr;
    }
    Wrapper* wrapper = new Wrapper();
    wrapper->structure.base.size = sizeof(Struct);
    wrapper->structure.base.add_ref = &AddRef;
    wrapper->structure.base.release = &Release;
    wrapper->structure.base.has_one_ref = &HasOneRef;
    Family::FillSlots(&wrapper->structure);
    wrapper->object = std::move(object);
    return &wrapper->structure;
  }

  // Our object behind a structure that Wrap made.
  static Interface* Get(Struct* structure) {
    return FromStructure(structure)->object.get();
  }

 private:
  struct Wrapper {
    Struct structure;
    std::atomic<int> count{1};
    CefRefPtr<Interface> object;
  };
  static_assert(std::is_standard_layout_v<Wrapper>,
                "the structure's address must be the wrapper's");

  static Wrapper* FromStructure(Struct* structure) {
    return reinterpret_cast<Wrapper*>(structure);
  }
  static Wrapper* FromBase(cef_base_t* base) {
    return reinterpret_cast<Wrapper*>(base);
  }

  static void CEF_CALLBACK AddRef(cef_base_t* base) {
    FromBase(base)->count.fetch_add(1, std::memory_order_relaxed);
  }
  static int CEF_CALLBACK Release(cef_base_t* base) {
    Wrapper* wrapper = FromBase(base);
    if (wrapper->count.fetch_sub(1, std::memory_order_acq_rel) != 1) {
      return 0;
    }
    // Drops the wrapper's reference to our object.
    delete wrapper;
    return 1;
  }
  static int CEF_CALLBACK HasOneRef(cef_base_t* base) {
    return FromBase(base)->count.load(std::memory_order_acquire) == 1;
  }
};

}  // namespace cef_binding

#endif  // CEF_BINDING_CPP_TO_C_H_
