/*
 * Checks the text of the bridge script, its registration, and the frames for which the registered
 * handler gives a result. The origin cases set a global command line, register the extension, then
 * run the handler as if called from frames on two ports. The command line and the extension
 * registry are both process-wide, so the tests clear what they set.
 */
#include "render/bridge/bridge_extension.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/bridge/bridge_script.h"
#include "render/bridge/js_handler.h"
#include "standin/runtime/command_line.h"
#include "standin/testing/recording_browser.h"
#include "standin/testing/registered_extensions.h"
#include "standin/testing/scoped_current_context.h"

namespace qel_cef {
namespace {

// The script as pages receive it, written in one piece.
constexpr char kExpectedScript[] =
    "var WinNativeBridge;if (!WinNativeBridge)    WinNativeBridge = {};"
    "(function() {    WinNativeBridge.getAuth = function() {        "
    "native function getAuth();        return getAuth();    };    "
    "WinNativeBridge.toCreateCourse = function() {        "
    "native function toCreateCourse();        return toCreateCourse();    };"
    "    WinNativeBridge.toGrabOrders = function() {        "
    "native function toGrabOrders();        return toGrabOrders();    };    "
    "QelCefWebFunction = function(param) {\t\t"
    "native function QelCefWebFunction(param);\t\t"
    "return QelCefWebFunction(param);    };    "
    "WinNativeBridge.getToken = function() {        "
    "native function getToken();        return getToken();    };})();";

TEST(BridgeScriptTest, IsTheOneLineOfTheBridge) {
  const std::string script = BuildBridgeScript();
  EXPECT_EQ(kExpectedScript, script);
  EXPECT_EQ(675u, script.size());
  EXPECT_EQ(std::string::npos, script.find_first_of("\r\n"));
  // The four tabs are the two pairs around the native declaration of QelCefWebFunction.
  EXPECT_EQ(4, std::count(script.begin(), script.end(), '\t'));
  EXPECT_TRUE(std::all_of(script.begin(), script.end(), [](char c) {
    // Without the cast, a byte of 0x80 or more would be negative where char is signed, and would
    // pass.
    return static_cast<unsigned char>(c) < 0x80;
  }));
}

TEST(BridgeExtensionTest, RegistersOneHandlerUnderItsName) {
  standin::ClearRegisteredExtensions();
  RegisterBridgeExtension();

  const auto extensions = standin::RegisteredExtensions();
  ASSERT_EQ(1u, extensions.size());
  EXPECT_EQ("v8/extern", extensions[0].name.ToString());
  EXPECT_EQ(kExpectedScript, extensions[0].code.ToString());
  ASSERT_TRUE(extensions[0].handler);
  EXPECT_TRUE(dynamic_cast<CefJSHandler*>(extensions[0].handler.get()));
  standin::ClearRegisteredExtensions();
}

// What the registered handler relays for a frame at |url|: true, false, or
// "unset".
std::string RelayFrom(const std::string& url) {
  const auto extensions = standin::RegisteredExtensions();
  // Guards the use of extensions[0] below; the text equals no expected value, so the case fails
  // with a readable reason.
  if (extensions.size() != 1)
    return "no extension";
  CefRefPtr<standin::RecordingBrowser> browser =
      new standin::RecordingBrowser();
  // Keeps the frame's context current until the function returns, and so during Execute.
  auto scope = standin::ScopedCurrentContext::ForFrame(browser, url);
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  extensions[0].handler->Execute("toGrabOrders", nullptr, {}, retval,
                                 exception);
  // retval starts out null, so a handler that sets no value shows as "unset" and not as "false".
  return !retval ? "unset" : retval->GetBoolValue() ? "true" : "false";
}

TEST(BridgeExtensionTest, ReadsTheOriginsSwitchOnceBeforeRegistering) {
  // Without the switch both frames are served. One entry without a scheme makes the whole list
  // useless, so even the well-formed port 8123 is refused, and a switch without a value refuses
  // both.
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    const char* allowed_frame;  // at http://127.0.0.1:8123/
    const char* other_frame;    // at http://127.0.0.1:8124/
  } kCases[] = {
      {"no switch", {"render", "--type=renderer"}, "true", "true"},
      {"one origin",
       {"render", "--type=renderer", "--bridge-origins=http://127.0.0.1:8123"},
       "true",
       "false"},
      {"a bad entry",
       {"render", "--type=renderer",
        "--bridge-origins=http://127.0.0.1:8123,127.0.0.1:8124"},
       "false",
       "false"},
      {"no value",
       {"render", "--type=renderer", "--bridge-origins"},
       "false",
       "false"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    standin::ClearRegisteredExtensions();
    // Has to come before the registration, which builds the handler's origins from it.
    standin::SetGlobalCommandLine(new standin::CommandLine(c.arguments));
    RegisterBridgeExtension();
    // Read once: a later command line changes nothing.
    standin::SetGlobalCommandLine(new standin::CommandLine(
        {"render", "--bridge-origins=http://127.0.0.1:8124"}));
    EXPECT_EQ(c.allowed_frame, RelayFrom("http://127.0.0.1:8123/"));
    // In the "one origin" case a handler that read the command line again would answer "true"
    // here, since the later one allows port 8124.
    EXPECT_EQ(c.other_frame, RelayFrom("http://127.0.0.1:8124/"));
  }
  // With no command line, a later registration is unlimited again.
  standin::SetGlobalCommandLine(nullptr);
  standin::ClearRegisteredExtensions();
}

}  // namespace
}  // namespace qel_cef
