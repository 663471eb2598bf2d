#include "render/bridge/bridge_extension.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "cef/testing/registered_extensions.h"
#include "render/bridge/bridge_script.h"
#include "render/bridge/js_handler.h"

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
  EXPECT_EQ(4, std::count(script.begin(), script.end(), '\t'));
  EXPECT_TRUE(std::all_of(script.begin(), script.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  }));
}

TEST(BridgeExtensionTest, RegistersOneHandlerUnderItsName) {
  cef_testing::ClearRegisteredExtensions();
  RegisterBridgeExtension();

  const auto extensions = cef_testing::RegisteredExtensions();
  ASSERT_EQ(1u, extensions.size());
  EXPECT_EQ("v8/extern", extensions[0].name.ToString());
  EXPECT_EQ(kExpectedScript, extensions[0].code.ToString());
  ASSERT_TRUE(extensions[0].handler);
  EXPECT_TRUE(dynamic_cast<CefJSHandler*>(extensions[0].handler.get()));
  cef_testing::ClearRegisteredExtensions();
}

}  // namespace
}  // namespace qel_cef
