// The two adapters and the string conversions, against counting fakes.

#include <memory>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/v8.h"
#include "cef/binding/capi/values.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/cpp_to_c.h"
#include "cef/binding/no_throw.h"
#include "cef/testing/fake_strings.h"
#include "cef/testing/fake_struct.h"
#include "include/cef_dom.h"
#include "include/cef_v8.h"

namespace cef_binding {
namespace {

using cef_binding::FakeStruct;
using cef_binding::LiveStringAllocations;

// A handler of ours that counts its destructions.
class CountingHandler : public CefV8Handler {
 public:
  explicit CountingHandler(int* destroyed) : destroyed_(destroyed) {}
  ~CountingHandler() override { ++*destroyed_; }

  bool Execute(const CefString&,
               CefRefPtr<CefV8Value>,
               const CefV8ValueList&,
               CefRefPtr<CefV8Value>&,
               CefString&) override {
    // The slot turns this into the 1 that the tests expect from execute.
    return true;
  }

 private:
  // Not owned: the destructor writes through it, so the counter must outlive the last reference to
  // the handler.
  int* destroyed_;

  IMPLEMENT_REFCOUNTING(CountingHandler);
};

// The smallest family: one slot that reaches our object.
class HandlerCppToC
    : public CppToC<HandlerCppToC, CefV8Handler, cef_v8handler_t> {
 public:
  static constexpr char kFamily[] = "test_handler";
  static void FillSlots(cef_v8handler_t* structure) {
    structure->execute = &Execute;
  }

 private:
  static int CEF_CALLBACK Execute(cef_v8handler_t* self,
                                  const cef_string_t*,
                                  cef_v8value_t*,
                                  size_t,
                                  cef_v8value_t* const*,
                                  cef_v8value_t**,
                                  cef_string_t*) {
    // The C arguments are ignored and empty values take their place, so a test may call the slot
    // with nulls.
    CefRefPtr<CefV8Value> retval;
    CefString exception;
    return Get(self)->Execute(CefString(), nullptr, {}, retval, exception);
  }
};

// AddRef and Release go through the structure's own function pointers, as a C caller would, not
// through the adapter class.
int AddRef(cef_v8handler_t* s) {
  s->base.add_ref(&s->base);
  return 0;
}
// Gives 1 when this call dropped the last reference, otherwise 0.
int Release(cef_v8handler_t* s) {
  return s->base.release(&s->base);
}

// The count goes from 1 after Wrap to 2 and back to 1, where the handler must still live; the
// second Release takes it to 0 and deletes the handler.
TEST(CppToCTest, LastReleaseDeletesOurObjectOnce) {
  int destroyed = 0;
  cef_v8handler_t* s = HandlerCppToC::Wrap(new CountingHandler(&destroyed));
  ASSERT_TRUE(s);
  // The size is that of the whole handler structure, not of the base part it is stored in.
  EXPECT_EQ(sizeof(cef_v8handler_t), s->base.size);
  EXPECT_TRUE(s->base.has_one_ref(&s->base));

  AddRef(s);
  EXPECT_FALSE(s->base.has_one_ref(&s->base));
  EXPECT_EQ(0, Release(s));
  EXPECT_EQ(0, destroyed);
  EXPECT_TRUE(s->base.has_one_ref(&s->base));
  EXPECT_EQ(1, Release(s));
  EXPECT_EQ(1, destroyed);
}

TEST(CppToCTest, SlotsReachTheObjectAndEachWrapCountsAlone) {
  int destroyed = 0;
  CefRefPtr<CefV8Handler> handler = new CountingHandler(&destroyed);
  cef_v8handler_t* first = HandlerCppToC::Wrap(handler);
  // Wrapping the same handler again makes another structure with a count of its own, and each
  // structure holds its own reference to the handler.
  cef_v8handler_t* second = HandlerCppToC::Wrap(handler);
  EXPECT_NE(first, second);
  EXPECT_EQ(handler.get(), HandlerCppToC::Get(first));
  EXPECT_EQ(
      1, first->execute(first, nullptr, nullptr, 0, nullptr, nullptr, nullptr));

  // With the test's own reference gone, only the two structures keep the handler alive.
  handler = nullptr;
  EXPECT_EQ(1, Release(first));
  EXPECT_EQ(0, destroyed);  // the second structure still holds it
  EXPECT_EQ(1, Release(second));
  EXPECT_EQ(1, destroyed);
}

TEST(CppToCTest, NullWrapsToNull) {
  EXPECT_EQ(nullptr, HandlerCppToC::Wrap(nullptr));
}

// The smallest holder: one slot called through.
class DomNodeCToCpp : public CToCpp<DomNodeCToCpp, CefDOMNode, cef_domnode_t> {
 public:
  static constexpr char kFamily[] = "test_domnode";
  explicit DomNodeCToCpp(cef_domnode_t* structure) : CToCpp(structure) {}

  bool IsEditable() override {
    // The slot answers with a C int, in which every value but 0 means true.
    return structure()->is_editable(structure()) != 0;
  }
};

int CEF_CALLBACK Editable(cef_domnode_t*) {
  return 1;
}

// A count of 1 after Adopt shows that the holder takes over the caller's reference and adds none.
// The copy shares the holder, so dropping the first pointer leaves the structure's count alone;
// only the end of the holder releases it.
TEST(CToCppTest, AdoptTakesOverTheReferenceAndReleasesItOnce) {
  FakeStruct<cef_domnode_t> node;
  node->is_editable = &Editable;
  CefRefPtr<CefDOMNode> held = DomNodeCToCpp::Adopt(node.get());
  EXPECT_EQ(1, node.references());
  EXPECT_TRUE(held->IsEditable());
  CefRefPtr<CefDOMNode> copy = held;
  held = nullptr;
  EXPECT_EQ(1, node.references());
  copy = nullptr;
  EXPECT_EQ(0, node.references());
  EXPECT_EQ(0, node.over_releases());
}

TEST(CToCppTest, PassReferenceAddsOneForTheCalleeOnlyForOurHolders) {
  FakeStruct<cef_domnode_t> node;
  // Declared after node, so it is destroyed first and releases a structure that still exists.
  CefRefPtr<CefDOMNode> held = DomNodeCToCpp::Adopt(node.get());
  // The count rises from 1 to 2: one reference stays with the holder, the other is for the callee
  // to release.
  EXPECT_EQ(node.get(), DomNodeCToCpp::PassReference(held.get()));
  EXPECT_EQ(2, node.references());

  // An object that is not a holder has no structure to pass.
  class Other : public CefDOMNode {
   public:
    bool IsEditable() override { return false; }
    IMPLEMENT_REFCOUNTING(Other);
  };
  CefRefPtr<CefDOMNode> other = new Other();
  testing::internal::CaptureStderr();
  EXPECT_EQ(nullptr, DomNodeCToCpp::PassReference(other.get()));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("did not make"));
  // Null is an ordinary value here and passes silently, while the foreign object above is
  // reported.
  testing::internal::CaptureStderr();
  EXPECT_EQ(nullptr, DomNodeCToCpp::PassReference(nullptr));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_EQ(nullptr, DomNodeCToCpp::Adopt(nullptr));
}

struct TextCase {
  const char* name;
  std::u16string text;
};

// The third text has five units for four characters, so a length counted in characters would be
// caught. The last gives its length because the constructor would otherwise stop at the NUL and
// keep only "a".
const TextCase kTexts[] = {
    {"empty", u""},
    {"ascii", u"JsCallback"},
    {"beyond Latin-1, with a surrogate pair", u"\u6570\u636e \U0001F600"},
    {"an embedded NUL", std::u16string(u"a\0b", 3)},
};

TEST(CefStringsTest, BorrowedStringsPointAtOurUnits) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    CefString text(c.text);
    cef_string_t borrowed = BorrowString(text);
    // Equal pointers prove that nothing was copied, so the borrowed string is valid only while
    // text lives unchanged. The null dtor below tells its user that there is nothing to free.
    EXPECT_EQ(text.c_str(), borrowed.str);
    EXPECT_EQ(c.text.size(), borrowed.length);
    EXPECT_EQ(nullptr, borrowed.dtor);
    EXPECT_EQ(c.text, CopyString(&borrowed).ToString16());
  }
  EXPECT_EQ(0, LiveStringAllocations());
}

TEST(CefStringsTest, HandedOverStringsAreCopiedAndFreed) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    cef_string_userfree_t handed = cef_string_userfree_utf16_alloc();
    // The final 1 asks for a copy, so the handed string owns its units and TakeString has both
    // them and the structure to free.
    cef_string_utf16_set(c.text.data(), c.text.size(), handed, 1);
    EXPECT_EQ(c.text, TakeString(handed).ToString16());
    EXPECT_EQ(0, LiveStringAllocations());
  }
  EXPECT_TRUE(TakeString(nullptr).empty());
  EXPECT_TRUE(CopyString(nullptr).empty());
}

TEST(CefStringsTest, SetStringReplacesAndFreesWhatTheCallersStringHeld) {
  // Kept across the cases on purpose: each SetString finds the text of the case before and has to
  // free it. A leak would show as two live allocations by the third case.
  cef_string_t out = {};
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SetString(CefString(c.text), &out));
    EXPECT_EQ(c.text, CopyString(&out).ToString16());
    EXPECT_LE(LiveStringAllocations(), 1);
  }
  cef_string_utf16_clear(&out);
  EXPECT_EQ(0, LiveStringAllocations());
  // Without a target there is nowhere to store the text, and the result says so.
  EXPECT_FALSE(SetString(CefString(u"x"), nullptr));
}

TEST(NoThrowTest, AnExceptionBecomesTheFallbackAndIsReportedBySlot) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(7, NoThrow("cef_v8handler_t::execute", 7, []() -> int {
              throw std::runtime_error("secret value");
            }));
  // The thrown value is an int, so catching std::exception alone would not do. This callable
  // returns nothing and needs no fallback.
  NoThrow("on_web_kit_initialized", [] { throw 1; });
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_THAT(printed, testing::HasSubstr("cef_v8handler_t::execute"));
  EXPECT_THAT(printed, testing::HasSubstr("on_web_kit_initialized"));
  // The report names the slot but must leave out the exception's own text.
  EXPECT_THAT(printed, testing::Not(testing::HasSubstr("secret value")));
  // Without an exception the callable's own result comes back, not the fallback 0.
  EXPECT_EQ(3, NoThrow("slot", 0, [] { return 3; }));
}

}  // namespace
}  // namespace cef_binding
