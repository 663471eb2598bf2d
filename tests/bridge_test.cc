// The bridge as pages and the browser process see it, in a real render
// renderer: page script on linux (real V8), direct native calls on both
// platforms (render_standin.exe, which the windows builds drive, has no
// script engine).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "base/utf8_steps.h"
#include "host/sub_process.h"
#include "host/testing/test_environment.h"
#include "standin/channel/typed_value.h"

namespace {

using standin::Typed;

class BridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    const host::TestEnvironment& environment = host::TestEnvironment::Get();
    ASSERT_FALSE(app_data_.path().empty());
    app_data_.RemoveDataFolder();
    WriteData(R"({"auth":"auth-1","token":"token-1"})");
    process_ = std::make_unique<host::SubProcess>(
        environment.OptionsFor("render", switches_, app_data_.path()));
    ASSERT_TRUE(process_->Start()) << process_->error();
    CreateBrowser(1, "about:blank");
  }

  // Ends the renderer and starts another one with SWITCHES.
  void Restart(const std::vector<std::string>& switches) {
    const auto status = process_->Exit(0);
    ASSERT_TRUE(status) << process_->error();
    process_ = std::make_unique<host::SubProcess>(
        host::TestEnvironment::Get().OptionsFor("render", switches,
                                                app_data_.path()));
    ASSERT_TRUE(process_->Start()) << process_->error();
    CreateBrowser(1, "about:blank");
  }

  void CreateBrowser(int browser, const std::string& url) {
    Json::Value create;
    create["cmd"] = "create_browser";
    create["browser"] = browser;
    create["url"] = url;
    ASSERT_TRUE(Ok(create));
  }

  void TearDown() override {
    if (!process_)
      return;
    const auto status = process_->Exit(0);
    ASSERT_TRUE(status) << process_->error();
    EXPECT_TRUE(status->ExitedWith(0)) << status->ToString();
  }

  void WriteData(const std::string& json) {
    ASSERT_TRUE(app_data_.WriteDataFile(json));
  }

  std::optional<Json::Value> Answer(Json::Value command) {
    auto answer = process_->Call(std::move(command));
    EXPECT_TRUE(answer) << process_->error();
    if (answer) {
      EXPECT_TRUE((*answer)["ok"].asBool()) << answer->toStyledString();
    }
    return answer;
  }

  bool Ok(Json::Value command) {
    auto answer = Answer(std::move(command));
    return answer && (*answer)["ok"].asBool();
  }

  // The value of CODE run in browser 1's page.
  Json::Value Script(const std::string& code) {
    Json::Value command;
    command["cmd"] = "run_script";
    command["browser"] = 1;
    command["code"] = code;
    auto answer = Answer(command);
    if (!answer)
      return Json::Value();
    EXPECT_FALSE(answer->isMember("exception"))
        << (*answer)["exception"].asString();
    return (*answer)["result"];
  }

  // The answer to a direct call of the native function NAME in BROWSER.
  Json::Value CallNative(const std::string& name,
                         const std::vector<Json::Value>& args,
                         int browser = 1) {
    Json::Value command;
    command["cmd"] = "call_native";
    command["browser"] = browser;
    command["name"] = name;
    command["args"] = Json::Value(Json::arrayValue);
    for (const Json::Value& arg : args)
      command["args"].append(arg);
    auto answer = Answer(command);
    return answer ? *answer : Json::Value();
  }

  // The "JsCallback" messages sent since the last call, as name and payload.
  std::vector<std::vector<std::string>> Relayed() {
    std::vector<std::vector<std::string>> relayed;
    for (const host::ProcessMessage& message : process_->TakeMessages()) {
      EXPECT_EQ("JsCallback", message.name);
      EXPECT_EQ("browser", message.target);
      EXPECT_EQ(1, message.browser);
      EXPECT_TRUE(message.delivered);
      std::vector<std::string> entries;
      for (const Json::Value& arg : message.args) {
        EXPECT_EQ("string", arg["type"].asString());
        entries.push_back(arg["value"].asString());
      }
      relayed.push_back(entries);
    }
    return relayed;
  }

  std::vector<std::string> switches_ = {"--type=renderer"};
  host::ScopedAppDataFolder app_data_;
  std::unique_ptr<host::SubProcess> process_;
};

// A renderer started by a browser process that limits the bridge to one
// origin.
class BridgeOriginsSwitchTest : public BridgeTest {
 protected:
  BridgeOriginsSwitchTest() {
    switches_.push_back("--bridge-origins=http://127.0.0.1:8123");
  }
};

// GTEST_SKIP only leaves the function it stands in: the test body. The
// windows builds drive render_standin.exe, render on the CEF stand-in, which
// has no script engine; windows-x64 runs the same behaviour in real V8 in
// the real-CEF test COVERED_BY.
#define SKIP_WITHOUT_SCRIPT(COVERED_BY)                                  \
  if (host::TestEnvironment::Get().is_windows())                         \
  GTEST_SKIP() << "render_standin.exe (render on the CEF stand-in) has " \
                  "no script engine; with real V8 in windows-x64: "      \
               << COVERED_BY

using Relays = std::vector<std::vector<std::string>>;

TEST_F(BridgeTest, PageSurface) {
  SKIP_WITHOUT_SCRIPT("RealCefTest.PageSurface");
  const struct {
    const char* code;
    Json::Value result;
    Relays relayed;
  } kCases[] = {
      {"WinNativeBridge.getAuth()", Typed("string", "auth-1"), {}},
      {"WinNativeBridge.getToken('ignored')", Typed("string", "token-1"), {}},
      {"WinNativeBridge.toCreateCourse()",
       Typed("bool", true),
       {{"toCreateCourse", ""}}},
      {"WinNativeBridge.toCreateCourse('a', 2)",
       Typed("bool", true),
       {{"toCreateCourse", ""}}},
      {"WinNativeBridge.toGrabOrders()",
       Typed("bool", true),
       {{"toGrabOrders", ""}}},
      {"QelCefWebFunction('{\"open\":42}')",
       Typed("bool", true),
       {{"QelCefWebFunction", "{\"open\":42}"}}},
      {"QelCefWebFunction('')",
       Typed("bool", true),
       {{"QelCefWebFunction", ""}}},
      {"QelCefWebFunction('first', 'second')",
       Typed("bool", true),
       {{"QelCefWebFunction", "first"}}},
      {"QelCefWebFunction()", Typed("undefined"), {}},
      {"QelCefWebFunction(7)", Typed("undefined"), {}},
      {"QelCefWebFunction({})", Typed("undefined"), {}},
      {"typeof this.QelCefWebFunction", Typed("string", "function"), {}},
      {"'QelCefWebFunction' in WinNativeBridge", Typed("bool", false), {}},
      {"Object.keys(WinNativeBridge).join()",
       Typed("string", "getAuth,toCreateCourse,toGrabOrders,getToken"),
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.result, Script(c.code));
    EXPECT_EQ(c.relayed, Relayed());
  }
}

TEST_F(BridgeTest, NonAsciiValueReachesThePageUnchanged) {
  SKIP_WITHOUT_SCRIPT("RealCefTest.DataFileIsReadAtEveryCall");
  // "令牌-é-😀" in the file as UTF-8, compared in the page as UTF-16.
  WriteData(
      "{\"token\":\"\xE4\xBB\xA4\xE7\x89\x8C-\xC3\xA9-\xF0\x9F\x98\x80\"}");
  EXPECT_EQ(Typed("bool", true),
            Script("WinNativeBridge.getToken() === "
                   "'\\u4ee4\\u724c-\\u00e9-\\ud83d\\ude00'"));
}

TEST_F(BridgeTest, RewrittenDataFileIsReadAfresh) {
  SKIP_WITHOUT_SCRIPT("RealCefTest.DataFileIsReadAtEveryCall");
  EXPECT_EQ(Typed("string", "token-1"), Script("WinNativeBridge.getToken()"));
  WriteData(R"({"token":"token-2"})");
  EXPECT_EQ(Typed("string", "token-2"), Script("WinNativeBridge.getToken()"));
  app_data_.RemoveDataFolder();
  EXPECT_EQ(Typed("string", ""), Script("WinNativeBridge.getToken()"));
}

TEST_F(BridgeTest, RegistersTheOneExtension) {
  Json::Value command;
  command["cmd"] = "list_extensions";
  const auto answer = Answer(command);
  ASSERT_TRUE(answer);
  const Json::Value& extensions = (*answer)["extensions"];
  ASSERT_EQ(1u, extensions.size());
  EXPECT_EQ("v8/extern", extensions[0]["name"].asString());
  EXPECT_EQ(675u, extensions[0]["code"].asString().size());
}

TEST_F(BridgeTest, DirectCallsAnswerAndRelay) {
  const struct {
    const char* name;
    std::vector<Json::Value> args;
    Json::Value retval;
    Relays relayed;
  } kCases[] = {
      {"getAuth", {}, Typed("string", "auth-1"), {}},
      {"getToken", {}, Typed("string", "token-1"), {}},
      {"toCreateCourse",
       {Typed("string", "x")},
       Typed("bool", true),
       {{"toCreateCourse", ""}}},
      {"toGrabOrders", {}, Typed("bool", true), {{"toGrabOrders", ""}}},
      {"QelCefWebFunction",
       {Typed("string", "pay")},
       Typed("bool", true),
       {{"QelCefWebFunction", "pay"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Json::Value answer = CallNative(c.name, c.args);
    EXPECT_TRUE(answer["handled"].asBool());
    EXPECT_EQ(c.retval, answer["retval"]);
    EXPECT_EQ("", answer["exception"].asString());
    EXPECT_EQ(c.relayed, Relayed());
  }
}

TEST_F(BridgeTest, DirectCallsThatAreNotHandled) {
  for (const auto& args : {std::vector<Json::Value>{},
                           {Typed("string", "a"), Typed("string", "b")}}) {
    SCOPED_TRACE(args.size());
    const Json::Value answer = CallNative("QelCefWebFunction", args);
    EXPECT_FALSE(answer["handled"].asBool());
    EXPECT_FALSE(answer.isMember("retval"));
  }
  EXPECT_TRUE(Relayed().empty());
}

TEST_F(BridgeOriginsSwitchTest, OnlyFramesOfItsOriginsGetTheBridge) {
  CreateBrowser(2, "http://127.0.0.1:8123/app/index.html");
  CreateBrowser(3, "http://127.0.0.1:8124/app/index.html");
  const struct {
    int browser;  // 1: about:blank
    bool allowed;
  } kCases[] = {{2, true}, {3, false}, {1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.browser);
    EXPECT_EQ(Typed("string", c.allowed ? "auth-1" : ""),
              CallNative("getAuth", {}, c.browser)["retval"]);
    EXPECT_EQ(Typed("string", c.allowed ? "token-1" : ""),
              CallNative("getToken", {}, c.browser)["retval"]);
    const Json::Value relay = CallNative("toGrabOrders", {}, c.browser);
    EXPECT_TRUE(relay["handled"].asBool());
    EXPECT_EQ(Typed("bool", c.allowed), relay["retval"]);
    const std::vector<host::ProcessMessage> sent = process_->TakeMessages();
    ASSERT_EQ(c.allowed ? 1u : 0u, sent.size());
    if (c.allowed) {
      EXPECT_EQ(c.browser, sent[0].browser);
    }
  }
}

// Text of every length of form crosses the data file, CefString and the
// channel both ways, whichever steps convert it: those this processor runs
// by its own choice, and each variant it can run (the SSE2 steps of a
// processor without SSSE3, the portable ones of one without SSE2).
TEST_F(BridgeTest, NonAsciiTextCrossesEveryConversionOnEitherSteps) {
  // "令牌-é-😀" and a path of Chinese folder names, long enough for blocks.
  const std::string kToken =
      "\xE4\xBB\xA4\xE7\x89\x8C-\xC3\xA9-\xF0\x9F\x98\x80 C:\\Users\\"
      "\xE5\xBC\xA0\xE6\x99\x93\xE5\xA8\x9F\\\xE7\xBC\x93\xE5\xAD\x98";
  std::string escaped;
  for (char c : kToken)
    escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  const vorel::ProcessorFeatures features = vorel::CurrentProcessorFeatures();
  EXPECT_EQ(vorel::ChooseUtf8Steps(features).name, process_->utf8_steps());
  for (const vorel::Utf8Steps* variant : vorel::RunnableUtf8Steps(features)) {
    const std::string steps = variant->name;
    SCOPED_TRACE(steps);
    Restart({"--type=renderer", "--utf8-steps=" + steps});
    EXPECT_EQ(steps, process_->utf8_steps());
    WriteData("{\"token\":\"" + escaped + "\"}");
    EXPECT_EQ(Typed("string", kToken), CallNative("getToken", {})["retval"]);
    EXPECT_TRUE(CallNative("QelCefWebFunction",
                           {Typed("string", "[" + kToken + "]")})["handled"]
                    .asBool());
    EXPECT_EQ(Relays({{"QelCefWebFunction", "[" + kToken + "]"}}), Relayed());
    // Bytes that are not UTF-8 reach the page as U+FFFD.
    WriteData("{\"token\":\"a\xE4\xB8z\"}");
    EXPECT_EQ(Typed("string", "a\xEF\xBF\xBDz"),
              CallNative("getToken", {})["retval"]);
  }
}

}  // namespace
