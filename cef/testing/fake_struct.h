#ifndef CEF_TESTING_FAKE_STRUCT_H_
#define CEF_TESTING_FAKE_STRUCT_H_

#include <type_traits>

#include "cef/binding/capi/base.h"

namespace cef_binding {

// A structure as libcef would hand one out, whose slots a test sets, that
// counts its references instead of freeing itself: the test sees every
// reference taken and dropped.
template <class Struct>
class FakeStruct {
 public:
  // Starts with one reference: the one a library call hands over.
  FakeStruct() {
    structure_.base.size = sizeof(Struct);
    structure_.base.add_ref = &AddRef;
    structure_.base.release = &Release;
    structure_.base.has_one_ref = &HasOneRef;
  }
  FakeStruct(const FakeStruct&) = delete;
  FakeStruct& operator=(const FakeStruct&) = delete;

  Struct* get() { return &structure_; }
  Struct* operator->() { return &structure_; }
  int references() const { return references_; }
  // Releases past zero: a reference dropped that nobody held.
  int over_releases() const { return over_releases_; }

  static FakeStruct* From(Struct* structure) {
    static_assert(std::is_standard_layout_v<FakeStruct>);
    return reinterpret_cast<FakeStruct*>(structure);
  }

 private:
  static FakeStruct* FromBase(cef_base_t* base) {
    return reinterpret_cast<FakeStruct*>(base);
  }
  static void CEF_CALLBACK AddRef(cef_base_t* base) {
    ++FromBase(base)->references_;
  }
  static int CEF_CALLBACK Release(cef_base_t* base) {
    FakeStruct* fake = FromBase(base);
    if (fake->references_ == 0) {
      ++fake->over_releases_;
      return 0;
    }
    return --fake->references_ == 0;
  }
  static int CEF_CALLBACK HasOneRef(cef_base_t* base) {
    return FromBase(base)->references_ == 1;
  }

  Struct structure_ = {};
  int references_ = 1;
  int over_releases_ = 0;
};

}  // namespace cef_binding

#endif  // CEF_TESTING_FAKE_STRUCT_H_
