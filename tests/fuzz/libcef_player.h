// What the libcef fuzzers share: the input read as libcef's choices, the
// fakes libcef hands over, the references to our structures libcef holds
// (each released at a random point or at the end), and the checks that
// every reference came back exactly once.
#ifndef TESTS_FUZZ_LIBCEF_PLAYER_H_
#define TESTS_FUZZ_LIBCEF_PLAYER_H_

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cef/binding/capi/base.h"
#include "cef/testing/fake_objects.h"

namespace libcef_fuzz {

// Ends the run as a crash, naming the broken rule, unless |condition|.
void Check(bool condition, const char* rule);

class LibcefPlayer {
 public:
  explicit LibcefPlayer(const uint8_t* data, size_t size);
  LibcefPlayer(const LibcefPlayer&) = delete;
  LibcefPlayer& operator=(const LibcefPlayer&) = delete;

  FuzzedDataProvider& input() { return input_; }
  bool done() { return input_.remaining_bytes() == 0; }
  // True once in |in| times.
  bool OneIn(int in) { return input_.ConsumeIntegralInRange(1, in) == 1; }
  int Pick(int count) { return input_.ConsumeIntegralInRange(0, count - 1); }

  // A new fake, kept to the end, when it must be back to the |kept|
  // references its maker holds (1: made by this player, 0: handed over
  // with its one reference).
  template <class Fake, class... Arguments>
  Fake& Make(int kept, Arguments&&... arguments) {
    auto fake = std::make_shared<Fake>(std::forward<Arguments>(arguments)...);
    Expect(*fake, kept);
    kept_.push_back(fake);
    return *fake;
  }

  // At the end |fake| must hold |kept| references, none released twice.
  template <class Struct>
  void Expect(const cef_binding::FakeStruct<Struct>& fake, int kept) {
    ends_.push_back([&fake, kept] {
      Check(fake.references() == kept,
            "a reference libcef handed over was not released, or released "
            "too often");
      Check(fake.over_releases() == 0, "a reference was released twice");
    });
  }

  // |fake| with a reference for the callee, or (once in 8) null.
  template <class Struct>
  Struct* Maybe(cef_binding::FakeStruct<Struct>& fake) {
    return OneIn(8) ? nullptr : cef_binding::Pass(fake);
  }
  template <class Struct>
  Struct* Maybe(cef_binding::FakeStruct<Struct>* fake) {
    return fake ? Maybe(*fake) : nullptr;
  }

  // UTF-16 units of the input: unpaired surrogates, zeros, anything.
  std::u16string Text();
  // A string libcef lends for a call, or (once in 8) null.
  const cef_string_t* MaybeString();
  // A new V8 value of a random type and content, handed over with its
  // reference (or null once in 8).
  cef_v8value_t* MaybeValue();
  // Random entries of every type, |count| of them.
  std::vector<cef_binding::ListEntry> Entries();

  // References to our structures that libcef holds, one an entry; null is
  // ignored.
  template <class Struct>
  void Hold(Struct* structure) {
    if (structure) {
      held_.push_back({Kind<Struct>(), &structure->base});
    }
  }
  // Takes a random one of them away (a reference libcef releases), adds one
  // or asks about one.
  void TouchHeld();
  // A random held structure of its kind, or null when none is held.
  template <class Struct>
  Struct* Held() {
    return reinterpret_cast<Struct*>(HeldOf(Kind<Struct>()));
  }
  // Releases every reference libcef holds: the last of each must free it.
  void ReleaseHeld();

  // The end of the run: every fake is back to what its maker holds, every
  // string is freed and no wrapper of the binding is alive.
  void CheckTheEnd();

 private:
  struct HeldReference {
    const void* kind;
    cef_base_t* base;
  };

  template <class Struct>
  static const void* Kind() {
    static const char kind = 0;
    return &kind;
  }
  cef_base_t* HeldOf(const void* kind);

  FuzzedDataProvider input_;
  std::vector<HeldReference> held_;
  std::vector<std::shared_ptr<void>> kept_;
  std::vector<std::function<void()>> ends_;
  std::vector<std::unique_ptr<cef_string_t>> strings_;
};

}  // namespace libcef_fuzz

#endif  // TESTS_FUZZ_LIBCEF_PLAYER_H_
