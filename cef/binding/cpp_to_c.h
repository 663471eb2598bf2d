#ifndef CEF_BINDING_CPP_TO_C_H_
#define CEF_BINDING_CPP_TO_C_H_

#include <atomic>
#include <type_traits>
#include <utility>

#include "cef/binding/capi/base.h"
#include "cef/binding/live_objects.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "include/cef_base.h"

namespace cef_binding {

// Our C++ object |Interface| seen by CEF as the C structure |Struct|: a
// wrapper whose first member is the structure (which begins with its
// cef_base_t), with an atomic count of CEF's references and one reference
// to our object. The last release deletes the wrapper, once, and so drops
// our object's reference.
//
// |Family| derives from this class and provides
//   static constexpr char kFamily[] = "client";  // its name in live counts
//   static void FillSlots(Struct* structure);
// which sets every function slot; slots find our object with Get(). The
// wrappers alive are counted (live_objects.h).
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
    live_.Add();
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
    if (!Present("base_add_ref", "self", base)) {
      return;
    }
    FromBase(base)->count.fetch_add(1, std::memory_order_relaxed);
  }
  static int CEF_CALLBACK Release(cef_base_t* base) {
    if (!Present("base_release", "self", base)) {
      return 0;
    }
    Wrapper* wrapper = FromBase(base);
    if (wrapper->count.fetch_sub(1, std::memory_order_acq_rel) != 1) {
      return 0;
    }
    live_.Remove();
    // Drops the wrapper's reference to our object.
    delete wrapper;
    return 1;
  }
  static int CEF_CALLBACK HasOneRef(cef_base_t* base) {
    if (!Present("base_has_one_ref", "self", base)) {
      return 0;
    }
    return FromBase(base)->count.load(std::memory_order_acquire) == 1;
  }

  static inline LiveCount live_{Family::kFamily, LiveCount::Owner::kOurs};
};

// The body of a getter slot of |self| that hands out one of our handlers:
// the new structure of |HandlerFamily| for what |get| returns, with its one
// reference for libcef; null for a null |self|, a null handler or an
// exception.
//   return HandOut<LoadHandlerCppToC>(__func__, self, [&] {
//     return ClientCppToC::Get(self)->GetLoadHandler();
//   });
template <class HandlerFamily, class Self, class Get>
auto HandOut(const char* slot, Self* self, Get&& get) {
  using Struct = decltype(HandlerFamily::Wrap(nullptr));
  return NoThrow(slot, static_cast<Struct>(nullptr), [&]() -> Struct {
    if (!Present(slot, "self", self)) {
      return nullptr;
    }
    return HandlerFamily::Wrap(get());
  });
}

}  // namespace cef_binding

#endif  // CEF_BINDING_CPP_TO_C_H_
