/*
 * Draws strings, values and list entries from the fuzz input and keeps a ledger of references,
 * held_, in which one entry stands for one reference, so a structure held twice appears twice.
 * TouchHeld and ReleaseHeld compare the structures' answers with that ledger, and a mismatch
 * aborts through Check. The fakes and lent strings stay alive in kept_ and strings_ until the
 * player is destroyed. ReleaseHeld has to run before CheckTheEnd, which fails on any entry left.
 */
#include "tests/fuzz/libcef_player.h"

#include <cstdio>
#include <cstdlib>

#include "cef/testing/fake_strings.h"
#include "cef/testing/live_objects.h"

namespace libcef_fuzz {

using cef_binding::FakeValue;
using cef_binding::ListEntry;

void Check(bool condition, const char* rule) {
  if (condition) {
    return;
  }
  std::fprintf(stderr, "libcef fuzzer: %s\n", rule);
  std::abort();
}

LibcefPlayer::LibcefPlayer(const uint8_t* data, size_t size)
    : input_(data, size) {}

std::u16string LibcefPlayer::Text() {
  const size_t length = input_.ConsumeIntegralInRange<size_t>(0, 12);
  std::u16string text;
  // Input that runs out ends the text early, so it can be shorter than the drawn length.
  for (size_t i = 0; i < length && !done(); ++i) {
    text += static_cast<char16_t>(input_.ConsumeIntegral<uint16_t>());
  }
  return text;
}

const cef_string_t* LibcefPlayer::MaybeString() {
  if (OneIn(8)) {
    return nullptr;
  }
  auto text = std::make_shared<std::u16string>(Text());
  // lent->str points into this buffer, so the player has to own it beyond this call.
  kept_.push_back(text);
  // A string CEF lends: borrowed units, no destructor; sometimes with no
  // units at all.
  strings_.push_back(std::make_unique<cef_string_t>());
  cef_string_t* lent = strings_.back().get();
  lent->str = OneIn(16) ? nullptr : text->data();
  lent->length = lent->str ? text->size() : 0;
  return lent;
}

cef_v8value_t* LibcefPlayer::MaybeValue() {
  if (OneIn(8)) {
    return nullptr;
  }
  // Pick excludes its bound, so the + 1 keeps kFunction within reach.
  const auto type = static_cast<FakeValue::Type>(
      Pick(static_cast<int>(FakeValue::Type::kFunction) + 1));
  FakeValue& value = Make<FakeValue>(0, type);
  value.int_value = input_.ConsumeIntegral<int>();
  value.double_value = input_.ConsumeFloatingPoint<double>();
  value.string_value = Text();
  return value.get();
}

std::vector<ListEntry> LibcefPlayer::Entries() {
  std::vector<ListEntry> entries(input_.ConsumeIntegralInRange<size_t>(0, 4));
  for (ListEntry& entry : entries) {
    entry.type = static_cast<cef_value_type_t>(Pick(VTYPE_LIST + 1));
    entry.int_value = input_.ConsumeIntegral<int>();
    entry.double_value = input_.ConsumeFloatingPoint<double>();
    entry.string_value = Text();
  }
  return entries;
}

// The result is borrowed: no reference is added for the caller. A structure with two entries is
// twice as likely to be picked as one with a single entry.
cef_base_t* LibcefPlayer::HeldOf(const void* kind) {
  std::vector<cef_base_t*> of_kind;
  for (const HeldReference& reference : held_) {
    if (reference.kind == kind) {
      of_kind.push_back(reference.base);
    }
  }
  return of_kind.empty() ? nullptr : of_kind[Pick(of_kind.size())];
}

void LibcefPlayer::TouchHeld() {
  if (held_.empty()) {
    return;
  }
  const size_t at = Pick(held_.size());
  // A copy, because erase and push_back below can invalidate a reference into held_.
  const HeldReference reference = held_[at];
  switch (Pick(3)) {
    case 0:
      held_.erase(held_.begin() + at);
      reference.base->release(reference.base);
      break;
    case 1:
      reference.base->add_ref(reference.base);
      held_.push_back(reference);
      break;
    default: {
      size_t references = 0;
      for (const HeldReference& other : held_) {
        references += other.base == reference.base;
      }
      Check(reference.base->has_one_ref(reference.base) == (references == 1),
            "has_one_ref answers otherwise than the references held");
    }
  }
}

void LibcefPlayer::ReleaseHeld() {
  while (!held_.empty()) {
    const HeldReference reference = held_.back();
    held_.pop_back();
    // With A, B, A held, the first A released must answer 0 since another entry remains; then B
    // and the last A must each answer 1.
    bool last = true;
    for (const HeldReference& other : held_) {
      last = last && other.base != reference.base;
    }
    Check(reference.base->release(reference.base) == (last ? 1 : 0),
          "a release of our structure answers otherwise than the references "
          "held");
  }
}

void LibcefPlayer::CheckTheEnd() {
  Check(held_.empty(), "references are still held");
  for (const std::function<void()>& check : ends_) {
    check();
  }
  Check(cef_binding::LiveStringAllocations() == 0,
        "a string handed over was not freed");
  const std::string live = cef_binding::LiveObjects();
  // The names are printed first because the Check below aborts with only its fixed text.
  if (live != "none") {
    std::fprintf(stderr, "libcef fuzzer: live objects: %s\n", live.c_str());
  }
  Check(live == "none", "wrappers of the binding are alive at the end");
}

}  // namespace libcef_fuzz
