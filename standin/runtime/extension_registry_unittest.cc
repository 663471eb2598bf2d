/*
 * Checks the declaration matcher on literal source texts, then registration and lookup through the
 * real registry. The matcher cases form a table and share no state. The registration tests use a
 * fixture, because the registry lasts as long as the process and entries left by one test would
 * make names taken in the next.
 */
#include "standin/runtime/extension_registry.h"

#include "gtest/gtest.h"
#include "standin/testing/registered_extensions.h"

namespace {

// Most rows are near misses that differ from a declaration in one respect, such as a longer name,
// other case or a missing parenthesis, so a failing row points at the check that broke.
TEST(ExtensionRegistryTest, FindsNativeFunctionDeclarations) {
  const struct {
    const char* name;
    std::u16string code;
    std::u16string function;
    bool declared;
  } kCases[] = {
      {"plain", u"native function getAuth();", u"getAuth", true},
      {"with parameter", u"native function QelCefWebFunction(param);",
       u"QelCefWebFunction", true},
      {"tabs and spaces", u"\t\tnative  function\tf (a);", u"f", true},
      {"second of two", u"native function a(); native function b();", u"b",
       true},
      {"call, not declaration", u"return getAuth();", u"getAuth", false},
      {"name is a prefix", u"native function getAuthority();", u"getAuth",
       false},
      {"name is a suffix", u"native function xgetAuth();", u"getAuth", false},
      {"other case", u"native function GetAuth();", u"getAuth", false},
      {"no parenthesis", u"native function getAuth", u"getAuth", false},
      {"part of a word", u"xnative function f();", u"f", false},
      {"no space", u"nativefunction f();", u"f", false},
      {"empty name", u"native function ();", u"", false},
  };
  for (const auto& c : kCases) {
    // Adds the row's name to a failure message; EXPECT_EQ lets the remaining rows run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(standin::DeclaresNativeFunction(c.code, c.function), c.declared);
  }
}

// Registration, with the registry emptied around each test.
class RegisterExtensionTest : public testing::Test {
 protected:
  void SetUp() override { standin::ClearRegisteredExtensions(); }
  void TearDown() override { standin::ClearRegisteredExtensions(); }
};

// The refused rows reuse "v8/a" on purpose: its later successful registration shows that a refusal
// does not take the name. U+4E2D lies above the 0xFF limit, U+00E9 below it.
TEST_F(RegisterExtensionTest, RefusesWhatAnEngineCannotTake) {
  const struct {
    const char* name;
    CefString extension_name;
    CefString code;
  } kCases[] = {
      {"empty name", "", "var a;"},
      {"empty code", "v8/a", ""},
      {"beyond Latin-1", "v8/a", u"var a = '\u4E2D';"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(CefRegisterExtension(c.extension_name, c.code, nullptr));
  }
  EXPECT_TRUE(standin::RegisteredExtensions().empty());

  EXPECT_TRUE(CefRegisterExtension("v8/a", u"var a = '\u00E9';", nullptr));
  EXPECT_FALSE(CefRegisterExtension("v8/a", "var b;", nullptr));  // Taken.
  // ASSERT, because the next check indexes the first entry.
  ASSERT_EQ(standin::RegisteredExtensions().size(), 1u);
  EXPECT_EQ(standin::RegisteredExtensions()[0].code.ToString16(),
            u"var a = '\u00E9';");
}

// Both extensions declare a, but only the second declares b, which separates searching past the
// first entry from preferring it.
TEST_F(RegisterExtensionTest, NativeCallsFindTheDeclaringExtension) {
  ASSERT_TRUE(CefRegisterExtension("v8/one", "native function a();", nullptr));
  ASSERT_TRUE(CefRegisterExtension(
      "v8/two", "native function b(); native function a();", nullptr));
  const standin::Extension* found = standin::FindExtensionForNative("b");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name.ToString(), "v8/two");
  found = standin::FindExtensionForNative("a");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name.ToString(), "v8/one");  // The first one wins.
  EXPECT_FALSE(standin::FindExtensionForNative("c"));
}

}  // namespace
