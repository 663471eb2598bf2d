// Every allocation of a bridge call and of the registration made to fail in
// turn: no exception may reach CEF.

#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "render/bridge/bridge_extension.h"
#include "render/bridge/js_handler.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/testing/allocation_failure.h"
#include "render/testing/test_files.h"
#include "standin/testing/recording_browser.h"
#include "standin/testing/registered_extensions.h"
#include "standin/testing/scoped_current_context.h"

namespace qel_cef {
namespace {

// What escaped from |action|: "" when nothing did.
template <typename Action>
std::string Escaped(Action action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
  return std::string();
}

TEST(BridgeOutOfMemoryTest, NoCallLetsAnExceptionOut) {
  vorel::ScopedTempDir dir;
  WriteTestFile(TestDataFile(dir.path()), R"({"auth":"a-1","token":"t-2"})");
  CefDataCache::GetInstance()->SetDataFolder(WidePath(dir.path()) +
                                             kPathSeparator);
  CefRefPtr<standin::RecordingBrowser> browser =
      new standin::RecordingBrowser(3);
  auto context = standin::ScopedCurrentContext::ForBrowser(browser);
  CefRefPtr<CefV8Handler> handler = new CefJSHandler();

  const struct {
    const char* name;
    bool with_text;
    bool handled;
  } kCalls[] = {
      {"getAuth", false, true},          {"getToken", false, true},
      {"toCreateCourse", false, true},   {"toGrabOrders", false, true},
      {"QelCefWebFunction", true, true}, {"unknown", false, false},
  };
  for (const auto& call : kCalls) {
    SCOPED_TRACE(call.name);
    const CefString name(call.name);
    CefV8ValueList arguments;
    if (call.with_text)
      arguments.push_back(CefV8Value::CreateString("payload"));
    const int failures = FailEachAllocation([&] {
      CefRefPtr<CefV8Value> retval;
      CefString exception;
      EXPECT_EQ("", Escaped([&] {
                  handler->Execute(name, nullptr, arguments, retval, exception);
                }));
    });
    // A handled call allocates, so some allocation failed; an unknown name
    // need not allocate at all.
    if (call.handled) {
      EXPECT_LT(0, failures);
    }
  }
}

TEST(BridgeOutOfMemoryTest, RegistrationLetsNoExceptionOut) {
  const int failures = FailEachAllocation([] {
    standin::ClearRegisteredExtensions();
    EXPECT_EQ("", Escaped([] { RegisterBridgeExtension(); }));
  });
  EXPECT_LT(0, failures);
  standin::ClearRegisteredExtensions();
}

}  // namespace
}  // namespace qel_cef
