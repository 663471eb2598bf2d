// The bridge in real Chromium: CEF 3.2454's libcef.dll under 64-bit Wine,
// our windowless browser process (host/cef_browser), render.exe as every
// sub-process CEF starts. Each case is one run of the browser process that
// serves several checks; a run that Wine itself kills is run once more (and
// says so), and a crash inside CEF's shutdown after every check is counted
// apart instead of failing the case.

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "base/scoped_temp_dir.h"
#include "host/files.h"
#include "host/loopback_http_server.h"
#include "host/sub_process.h"
#include "host/testing/real_cef_run.h"
#include "host/testing/renderer_start_delayer.h"
#include "host/testing/test_environment.h"
#include "host/testing/two_origins.h"
#include "host/wine_paths.h"
#include "standin/channel/json_line.h"
#include "standin/channel/typed_value.h"

namespace {

constexpr char kAuth[] = "auth-in-real-cef";
constexpr char kToken[] = "token-in-real-cef";

using host::Message;
using standin::Typed;

// Whether a script's RESULT is EXPECTED: numbers compare by value, as JSON
// does not tell 2147483648 from 2147483648.0.
bool SameResult(const Json::Value& result, const Json::Value& expected) {
  if (result["type"] == "double" && expected["type"] == "double")
    return result["value"].asDouble() == expected["value"].asDouble();
  return result == expected;
}

Json::Value Text(const std::string& text) {
  return Typed("string", text);
}
Json::Value Bool(bool flag) {
  return Typed("bool", flag);
}

}  // namespace

namespace Json {
void PrintTo(const Value& value, std::ostream* out) {
  *out << value.toStyledString();
}
}  // namespace Json

namespace {

Message JsCallback(const std::string& function, const std::string& payload) {
  Json::Value args(Json::arrayValue);
  args.append(Text(function));
  args.append(Text(payload));
  return {"JsCallback", args};
}

Message Focused(bool editable) {
  Json::Value args(Json::arrayValue);
  args.append(Bool(editable));
  return {"FocusedNodeChanged", args};
}

// "data:" URL of a page with BODY.
std::string Page(const std::string& body) {
  std::string url = "data:text/html;charset=utf-8,";
  for (char c : body) {
    if (c == '#' || c == '%')
      url += c == '#' ? "%23" : "%25";
    else
      url += c;
  }
  return url;
}

// The data file of every run.
const std::string kDataFile =
    std::string("{\"auth\":\"") + kAuth + "\",\"token\":\"" + kToken + "\"}";

// Runs BODY against a fresh browser process started with SWITCHES.
void RunRealCef(const std::vector<std::string>& switches,
                const std::function<void(host::RealCefRun&)>& body) {
  host::RunRealCef(switches, kDataFile, body);
}

// render.exe of this build, as Wine shows its path.
std::string RenderUnderWine() {
  std::string path =
      host::WindowsPathUnderWine(host::TestEnvironment::Get()
                                     .OptionsFor("cef_browser", {}, "")
                                     .executable);
  return path.replace(path.rfind('\\') + 1, std::string::npos, "render.exe");
}

const char kFormPage[] =
    "<input id=name><div id=note contenteditable>a note</div>"
    "<button id=send>send</button><p>text</p>";

TEST(RealCefTest, PageSurface) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page(kFormPage));
    const std::string auth = std::string("'") + kAuth + "'";
    const std::string token = std::string("'") + kToken + "'";
    const struct {
      std::string code;
      Json::Value result;
      std::vector<Message> messages;
    } kCases[] = {
        {"typeof WinNativeBridge", Text("object"), {}},
        {"typeof QelCefWebFunction", Text("function"), {}},
        {"Object.keys(WinNativeBridge).join()",
         Text("getAuth,toCreateCourse,toGrabOrders,getToken"),
         {}},
        {"'QelCefWebFunction' in WinNativeBridge", Bool(false), {}},
        // The secrets are compared in the page: no output carries them.
        {"WinNativeBridge.getAuth() === " + auth, Bool(true), {}},
        {"WinNativeBridge.getToken() === " + token, Bool(true), {}},
        {"WinNativeBridge.getToken('extra', 2) === " + token, Bool(true), {}},
        {"WinNativeBridge.toCreateCourse()",
         Bool(true),
         {JsCallback("toCreateCourse", "")}},
        {"WinNativeBridge.toCreateCourse('a', 2)",
         Bool(true),
         {JsCallback("toCreateCourse", "")}},
        {"WinNativeBridge.toGrabOrders()",
         Bool(true),
         {JsCallback("toGrabOrders", "")}},
        {"QelCefWebFunction('{\"open\":42}')",
         Bool(true),
         {JsCallback("QelCefWebFunction", "{\"open\":42}")}},
        {"QelCefWebFunction('')",
         Bool(true),
         {JsCallback("QelCefWebFunction", "")}},
        // Any text, U+0000 included, reaches the browser process and the
        // host.
        {"QelCefWebFunction('a\\u0000b\\u4e2d')",
         Bool(true),
         {JsCallback("QelCefWebFunction", std::string("a\0b\xE4\xB8\xAD", 6))}},
        {"QelCefWebFunction('first', 'second')",
         Bool(true),
         {JsCallback("QelCefWebFunction", "first")}},
        {"QelCefWebFunction()", Typed("undefined"), {}},
        {"QelCefWebFunction(7)", Typed("undefined"), {}},
        {"QelCefWebFunction({})", Typed("undefined"), {}},
        {"QelCefWebFunction(null, 'text')", Typed("undefined"), {}},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.code);
      EXPECT_EQ(run.Script(c.code), c.result);
      EXPECT_EQ(run.Messages(), c.messages);
    }
  });
}

TEST(RealCefTest, SecretsNeverLeaveTheBrowserProcess) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page(kFormPage));
    EXPECT_EQ(run.Script("WinNativeBridge.getAuth()"), Text("<auth hidden>"));
    // In a relayed message and in an exception's text as well.
    EXPECT_EQ(run.Script("QelCefWebFunction(WinNativeBridge.getAuth())"),
              Bool(true));
    EXPECT_EQ(run.Messages(), (std::vector<Message>{JsCallback(
                                  "QelCefWebFunction", "<auth hidden>")}));
    Json::Value exception;
    exception["exception"] = "Uncaught Error: <auth hidden>!";
    EXPECT_EQ(run.Script("throw new Error(WinNativeBridge.getAuth() + '!')"),
              exception);
    // Bytes that are not UTF-8 reach the page as U+FFFD: hidden in that form.
    run.app_data().WriteDataFile("{\"token\":\"tok\xff-en\"}");
    EXPECT_EQ(run.Script("WinNativeBridge.getToken() === 'tok\\ufffd-en'"),
              Bool(true));
    EXPECT_EQ(run.Script("WinNativeBridge.getToken()"), Text("<token hidden>"));
    EXPECT_EQ(run.Script("QelCefWebFunction('[' + WinNativeBridge.getToken()"
                         " + ']')"),
              Bool(true));
    EXPECT_EQ(run.Messages(), (std::vector<Message>{JsCallback(
                                  "QelCefWebFunction", "[<token hidden>]")}));
    // libcef makes one U+FFFD of a whole overlong form (the stand-in, as
    // later Chromium, one of each byte): hidden in libcef's form.
    run.app_data().WriteDataFile("{\"token\":\"tok\xe0\x80\xaf-en\"}");
    EXPECT_EQ(run.Script("WinNativeBridge.getToken() === 'tok\\ufffd-en'"),
              Bool(true));
    EXPECT_EQ(run.Script("QelCefWebFunction('[' + WinNativeBridge.getToken()"
                         " + ']')"),
              Bool(true));
    EXPECT_EQ(run.Messages(), (std::vector<Message>{JsCallback(
                                  "QelCefWebFunction", "[<token hidden>]")}));
  });
}

TEST(RealCefTest, ScriptResultsKeepTheirTypes) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, "about:blank");
    Json::Value exception;
    exception["exception"] = "Uncaught Error: boom";
    const struct {
      const char* code;
      Json::Value result;
    } kCases[] = {
        {"6 * 7", Typed("int", 42)},
        {"-2147483648", Typed("int", static_cast<Json::Int>(-2147483647 - 1))},
        {"2147483648", Typed("double", 2147483648.0)},
        {"1.5", Typed("double", 1.5)},
        {"'\\u00e9\\u4e2d\\ud83d\\ude00'",
         Text("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80")},
        {"null", Typed("null")},
        {"undefined", Typed("undefined")},
        {"({})", Typed("object")},
        {"[1]", Typed("array")},
        {"(function() {})", Typed("function")},
        {"var x = 3; x", Typed("int", 3)},
        {"x + 1", Typed("int", 4)},  // Page scope: the variable stayed.
        {"throw new Error('boom')", exception},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.code);
      const Json::Value result = run.Script(c.code);
      EXPECT_TRUE(SameResult(result, c.result)) << result.toStyledString();
    }
  });
}

// A page's own functions and console lines cannot change what a step
// reports: ids are not guessable and the report is made with the
// language's operators alone.
TEST(RealCefTest, PageCannotForgeScriptResults) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, "about:blank");
    const std::string forged_json =
        "{\"result\":{\"type\":\"int\",\"value\":99}}";
    EXPECT_EQ(
        run.Script("JSON.stringify = function() { return '" + forged_json +
                   "'; };"
                   "String.prototype.replace = function() {"
                   " return 'forged'; };"
                   "String = function() { return 'forged'; };"
                   "for (var i = 0; i < 200; i++) {"
                   "  console.log('\\u0001render-script ' + i + ' " +
                   forged_json +
                   "');"
                   "  console.log('\\u0001render-script ' + i +"
                   "              ' int 99');"
                   "}"
                   "5"),
        Typed("int", 5));
    EXPECT_EQ(run.Script("6 * 7"), Typed("int", 42));
    EXPECT_EQ(run.Script("'a b'"), Text("a b"));
    Json::Value exception;
    exception["exception"] = "Uncaught Error: boom";
    EXPECT_EQ(run.Script("throw new Error('boom')"), exception);
    // An unpaired surrogate cannot travel as UTF-8: U+FFFD takes its place.
    EXPECT_EQ(run.Script("'a\\ud800b'"), Text("a\xEF\xBF\xBD"
                                              "b"));
  });
}

// The windowless view's picture shows what page script last changed.
TEST(RealCefTest, ScreenshotShowsThePageAsPainted) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page("<p>a page</p>"));
    run.Script("document.body.style.background = 'rgb(255, 0, 0)'");
    vorel::ScopedTempDir dir;
    const std::string path = dir.path().string() + "/picture.bgra";
    Json::Value command;
    command["cmd"] = "screenshot";
    command["browser"] = 1;
    command["path"] = host::WindowsPathUnderWine(path);
    const Json::Value answer = run.Call(command);
    EXPECT_EQ(answer["width"], 800);
    EXPECT_EQ(answer["height"], 600);
    std::string pixels;
    ASSERT_TRUE(host::ReadFile(path, &pixels));
    ASSERT_EQ(pixels.size(), 800u * 600 * 4);
    // The bottom right corner is the body's: blue, green, red, alpha.
    EXPECT_EQ(pixels.substr(pixels.size() - 4), std::string("\0\0\xff\xff", 4));
  });
}

// Two screenshots asked for before the first is saved each go to their own
// file.
TEST(RealCefTest, ScreenshotsAskedTogetherGoToTheirOwnFiles) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page("<p>a page</p>"));
    vorel::ScopedTempDir dir;
    const std::string paths[] = {dir.path().string() + "/first.bgra",
                                 dir.path().string() + "/second.bgra"};
    std::string lines;
    for (int i = 0; i < 2; ++i) {
      Json::Value command;
      command["cmd"] = "screenshot";
      command["id"] = 900 + i;
      command["browser"] = 1;
      command["path"] = host::WindowsPathUnderWine(paths[i]);
      lines += (i ? "\n" : "") + standin::CompactJson(command);
    }
    const Json::Value first = run.CallRaw(lines);
    EXPECT_EQ(first["id"], 900);
    EXPECT_TRUE(first["ok"].asBool()) << first.toStyledString();
    // The second answer comes before this script's.
    run.Script("1");
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      std::string pixels;
      ASSERT_TRUE(host::ReadFile(path, &pixels));
      EXPECT_EQ(pixels.size(), 800u * 600 * 4);
    }
  });
}

TEST(RealCefTest, FocusedNodeChangedFollowsEditability) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page(kFormPage));
    const struct {
      const char* code;
      std::vector<Message> messages;
    } kMoves[] = {
        {"document.getElementById('name').focus()", {Focused(true)}},
        // Editable to editable: no change, no message.
        {"document.getElementById('note').focus()", {}},
        {"document.getElementById('send').focus()", {Focused(false)}},
        // From a button to the body: not editable either.
        {"document.activeElement.blur()", {}},
        {"document.getElementById('note').focus()", {Focused(true)}},
        {"document.activeElement.blur()", {Focused(false)}},
        {"document.getElementById('name').focus()", {Focused(true)}},
        {"document.getElementById('name').focus()", {}},
        {"document.getElementById('send').focus()", {Focused(false)}},
    };
    for (const auto& move : kMoves) {
      SCOPED_TRACE(move.code);
      run.Script(move.code);
      EXPECT_EQ(run.Messages(), move.messages);
    }
  });
}

TEST(RealCefTest, BridgeInEveryFrame) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page("<iframe srcdoc=\"<input id=inner>\"></iframe>"));
    EXPECT_EQ(run.Script("typeof frames[0].WinNativeBridge"), Text("object"));
    EXPECT_EQ(run.Script("frames[0].WinNativeBridge.toGrabOrders()"),
              Bool(true));
    EXPECT_EQ(run.Messages(),
              (std::vector<Message>{JsCallback("toGrabOrders", "")}));
    EXPECT_EQ(run.Script("frames[0].QelCefWebFunction('from the iframe')"),
              Bool(true));
    EXPECT_EQ(run.Messages(), (std::vector<Message>{JsCallback(
                                  "QelCefWebFunction", "from the iframe")}));
    run.Script("frames[0].document.getElementById('inner').focus()");
    EXPECT_EQ(run.Messages(), (std::vector<Message>{Focused(true)}));

    // A new page in the same browser: the focused input went with the old
    // one.
    run.Navigate(1, Page("<p>second page</p>"));
    EXPECT_EQ(run.Messages(), (std::vector<Message>{Focused(false)}));
    EXPECT_EQ(run.Script("typeof WinNativeBridge"), Text("object"));
    EXPECT_EQ(run.Script("WinNativeBridge.toCreateCourse()"), Bool(true));
    EXPECT_EQ(run.Messages(),
              (std::vector<Message>{JsCallback("toCreateCourse", "")}));

    // A second browser.
    run.CreateBrowser(2, Page("<p>another browser</p>"));
    EXPECT_EQ(
        run.Script(
            std::string("WinNativeBridge.getToken() === '") + kToken + "'", 2),
        Bool(true));
    EXPECT_EQ(run.Script("QelCefWebFunction('two')", 2), Bool(true));
    EXPECT_EQ(run.Messages(2),
              (std::vector<Message>{JsCallback("QelCefWebFunction", "two")}));
  });
}

TEST(RealCefTest, DataFileIsReadAtEveryCall) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, "about:blank");
    EXPECT_EQ(run.Script(std::string("WinNativeBridge.getAuth() === '") +
                         kAuth + "'"),
              Bool(true));
    run.app_data().WriteDataFile(R"({"auth":"rewritten-auth","token":"t2"})");
    EXPECT_EQ(run.Script("WinNativeBridge.getAuth() === 'rewritten-auth' && "
                         "WinNativeBridge.getToken() === 't2'"),
              Bool(true));
    run.app_data().RemoveDataFolder();
    EXPECT_EQ(run.Script("WinNativeBridge.getAuth() === '' && "
                         "WinNativeBridge.getToken() === ''"),
              Bool(true));
    // "令牌-é-😀" as UTF-8 in the file, UTF-16 in the page.
    run.app_data().WriteDataFile(
        "{\"token\":\"\xE4\xBB\xA4\xE7\x89\x8C-\xC3\xA9-\xF0\x9F\x98\x80\"}");
    EXPECT_EQ(run.Script("WinNativeBridge.getToken() === "
                         "'\\u4ee4\\u724c-\\u00e9-\\ud83d\\ude00'"),
              Bool(true));
    EXPECT_EQ(run.Script("WinNativeBridge.getAuth()"), Text(""));
  });
}

// A popup a page opens is a browser of its own; the opener stays what it
// was.
TEST(RealCefTest, PopupIsABrowserOfItsOwn) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page("<p>opener</p>"));
    EXPECT_EQ(run.Script("window.open('" + Page("<p>popup</p>") +
                         "', 'popup') !== null"),
              Bool(true));
    // Reported once CEF has made it.
    run.AwaitPopups(1);
    ASSERT_EQ(run.popups().size(), 1u);
    const int popup = run.popups()[0].browser;
    EXPECT_EQ(run.popups()[0].opener, 1);
    EXPECT_NE(popup, 1);
    EXPECT_EQ(run.Script("document.body.textContent"), Text("opener"));
    EXPECT_EQ(run.ScriptUntil("document.body ? document.body.textContent : ''",
                              Text("popup"), popup),
              Text("popup"));
    EXPECT_EQ(run.Script("QelCefWebFunction('from the popup')", popup),
              Bool(true));
    EXPECT_EQ(run.Messages(popup),
              (std::vector<Message>{
                  JsCallback("QelCefWebFunction", "from the popup")}));
  });
}

// Steps that wait for a page answer when nothing more will come: a move to
// a fragment loads nothing, and a renderer that ended answers nothing.
TEST(RealCefTest, WaitingStepsAnswerWhenNothingMoreWillCome) {
  RunRealCef({}, [](host::RealCefRun& run) {
    const std::string page = Page("<p id=part>part</p>");
    run.CreateBrowser(1, page);
    run.Navigate(1, page + "#part");
    EXPECT_EQ(run.Script("location.hash"), Text("#part"));
    run.Navigate(1, page + "#other");
    EXPECT_EQ(run.Script("location.hash"), Text("#other"));

    Json::Value navigate;
    navigate["cmd"] = "navigate";
    navigate["browser"] = 1;
    navigate["url"] = "chrome://crash";
    // At once, not after the wait for an answer.
    const Json::Value answer = run.Answer(navigate);
    EXPECT_FALSE(answer["ok"].asBool()) << answer.toStyledString();
    EXPECT_NE(answer["error"].asString().find("the renderer (pid "),
              std::string::npos)
        << answer.toStyledString();
    // A new page gets a new renderer.
    run.Navigate(1, page);
    EXPECT_EQ(run.Script("typeof WinNativeBridge"), Text("object"));
  });
}

// Chromium ends a renderer whose message exceeds 128 MiB. A relay's strings
// travel as UTF-8: "QelCefWebFunction" and a payload of at most this many
// bytes pass (render/bridge/relay_size.h), a longer one is not sent and the
// page lives on.
constexpr size_t kRelayPayloadRoom = 128 * 1024 * 1024 - 64 * 1024 - 17;

TEST(RealCefTest, RelayOverChromiumsLimitIsNotSent) {
  RunRealCef({}, [](host::RealCefRun& run) {
    run.CreateBrowser(1, Page("<iframe srcdoc=\"<p>inner</p>\"></iframe>"));
    const std::string room = std::to_string(kRelayPayloadRoom);
    const struct {
      const char* label;
      std::string code;
      size_t delivered_bytes;  // 0: not sent.
    } kCases[] = {
        {"ASCII at the bound", "QelCefWebFunction('f'.repeat(" + room + "))",
         kRelayPayloadRoom},
        {"ASCII one byte over",
         "QelCefWebFunction('f'.repeat(" + room + " + 1))", 0},
        {"ASCII over Chromium's limit",
         "QelCefWebFunction('f'.repeat(128 * 1024 * 1024))", 0},
        {"from a frame, one byte over",
         "frames[0].QelCefWebFunction('f'.repeat(" + room + " + 1))", 0},
        // Far below the limit in UTF-16, over it in UTF-8.
        {"Chinese one character over",
         "QelCefWebFunction('\\u4e2d'.repeat(Math.floor(" + room +
             " / 3) + 1))",
         0},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.label);
      // The wait for a long relay grows with what it carries.
      const Json::Value result = run.Script(c.code, 1, kRelayPayloadRoom);
      const std::vector<Message> messages = run.Messages();
      if (c.delivered_bytes == 0) {
        EXPECT_EQ(result, Typed("undefined"));
        EXPECT_TRUE(messages.empty());
      } else {
        EXPECT_EQ(result, Bool(true));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].args[1]["value"].asString().size(),
                  c.delivered_bytes);
      }
      // The renderer and both frames live on.
      EXPECT_EQ(run.Script("frames[0].QelCefWebFunction('after')"), Bool(true));
      EXPECT_EQ(
          run.Messages(),
          (std::vector<Message>{JsCallback("QelCefWebFunction", "after")}));
    }
  });
}

// Every sub-process CEF starts is render.exe; started as a renderer only
// unless CEF may use a GPU process, which is then render.exe too. A renderer
// held back at its start for longer than any reading of its command line
// takes is still seen as what CEF launched.
TEST(RealCefTest, RenderServesAsEverySubProcess) {
  const struct {
    const char* label;
    bool gpu;
    bool delayed;
  } kRuns[] = {
      {"without a GPU process", false, false},
      {"with a GPU process", true, false},
      {"a renderer held back 1.5 s at its start", false, true},
  };
  for (const auto& c : kRuns) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> switches;
    if (c.gpu)
      switches.push_back("--with-gpu-process");
    RunRealCef(switches, [&c](host::RealCefRun& run) {
      std::optional<host::RendererStartDelayer> delayer;
      if (c.delayed)
        delayer.emplace(RenderUnderWine(), std::chrono::milliseconds(1500));
      run.CreateBrowser(1, Page(kFormPage));
      if (delayer) {
        EXPECT_TRUE(delayer->delayed());
      }
      EXPECT_EQ(run.Script("WinNativeBridge.toGrabOrders()"), Bool(true));
      EXPECT_EQ(run.Messages(),
                (std::vector<Message>{JsCallback("toGrabOrders", "")}));
      run.End();
      std::vector<std::string> launched;
      std::map<int, std::string> started;
      std::map<int, uint32_t> ended;
      std::set<int> left;
      for (const host::ChildProcess& child : run.children()) {
        if (child.state == "launch")
          launched.push_back(child.process_type);
        else if (child.state == "start")
          started[child.pid] = child.process_type;
        else if (child.state == "left")
          left.insert(child.pid);
        else
          ended[child.pid] = child.exit_code;
      }
      std::vector<std::string> expected = {"renderer"};
      if (c.gpu)
        expected.insert(expected.begin(), "gpu-process");
      // CEF may announce the GPU process twice and start it once.
      std::sort(launched.begin(), launched.end());
      launched.erase(std::unique(launched.begin(), launched.end()),
                     launched.end());
      EXPECT_EQ(launched, expected);
      // The system saw each start, as what CEF launched, and end cleanly.
      std::vector<std::string> started_types;
      for (const auto& [pid, type] : started)
        started_types.push_back(type);
      std::sort(started_types.begin(), started_types.end());
      EXPECT_EQ(started_types, expected);
      // After a hang in CEF's shutdown a child may be left running.
      for (const auto& [pid, type] : started) {
        SCOPED_TRACE(type);
        if (run.shutdown_crashed() && left.count(pid) && !ended.count(pid))
          continue;
        ASSERT_TRUE(ended.count(pid)) << "pid " << pid << " did not end";
        EXPECT_EQ(ended[pid], 0u);
      }
    });
  }
}

// What a frame's own script got from every bridge function: the lengths of
// getAuth() and getToken(), then the results of toGrabOrders(),
// toCreateCourse() and QelCefWebFunction(...), reported to its parent (or
// its opener) with postMessage, prefixed by its own origin.
const char kReportScript[] =
    "(function() {"
    "  var r = [WinNativeBridge.getAuth().length,"
    "           WinNativeBridge.getToken().length,"
    "           WinNativeBridge.toGrabOrders(),"
    "           WinNativeBridge.toCreateCourse(),"
    "           QelCefWebFunction('from ' + location.href)].join();"
    "  window.report = r;"
    "  (window.opener || window.parent).postMessage(r, '*');"
    "})();";

// The answers of a frame that gets the bridge, and of one that does not.
const std::string kEverything = std::to_string(sizeof(kAuth) - 1) + "," +
                                std::to_string(sizeof(kToken) - 1) +
                                ",true,true,true";
const char kNothing[] = "0,0,false,false,false";

// Collects the reports of the page's frames in the order they came.
const char kCollectReports[] =
    "<script>window.reports = [];"
    "addEventListener('message', function(e) {"
    "  reports.push(e.origin + ' ' + e.data); });</script>";

// The relays of kReportScript in a frame at URL that gets the bridge.
std::vector<Message> ReportRelays(const std::string& url) {
  return {JsCallback("toGrabOrders", ""), JsCallback("toCreateCourse", ""),
          JsCallback("QelCefWebFunction", "from " + url)};
}

std::string MainCalls() {
  return std::string("[WinNativeBridge.getAuth() === '") + kAuth +
         "', WinNativeBridge.getToken() === '" + kToken +
         "', WinNativeBridge.toGrabOrders(), QelCefWebFunction('main')].join()";
}

// Frames of every kind on a page of the application's origin, with and
// without --bridge-origins naming it.
TEST(RealCefTest, BridgeOriginsLimitTheBridgeToTheListedOrigins) {
  for (bool scoped : {true, false}) {
    SCOPED_TRACE(scoped ? "with --bridge-origins" : "without the switch");
    host::TwoOrigins origins(kReportScript);
    ASSERT_TRUE(origins.started()) << origins.error();
    const std::string app = origins.app().origin();
    const std::string other = origins.other().origin();
    origins.app().SetPage(
        "/app.html",
        std::string(kCollectReports) + "<iframe id=cross src='" + other +
            "/frame.html'></iframe>"
            "<iframe id=sandboxed sandbox=allow-scripts srcdoc=\"<script>" +
            kReportScript +
            "</script>\"></iframe>"
            "<iframe id=srcdoc srcdoc=\"<script>" +
            kReportScript + "</script>\"></iframe>");
    std::vector<std::string> switches;
    if (scoped)
      switches.push_back("--bridge-origins=" + app);
    RunRealCef(switches, [&](host::RealCefRun& run) {
      const std::string all = kEverything;
      const std::string none = scoped ? kNothing : kEverything;
      run.CreateBrowser(1, app + "/app.html");
      EXPECT_EQ(run.Script(MainCalls()), Text("true,true,true,true"));

      // Reports from the frames: the cross-origin one, the sandboxed srcdoc
      // (an opaque origin) and the srcdoc one, in any order.
      std::vector<std::string> reports = {app + " " + none, other + " " + none,
                                          "null " + none};
      std::sort(reports.begin(), reports.end());
      const Json::Value sorted =
          Text(reports[0] + " | " + reports[1] + " | " + reports[2]);
      EXPECT_EQ(run.ScriptUntil("reports.slice().sort().join(' | ')", sorted),
                sorted);
      std::vector<Message> expected = {JsCallback("toGrabOrders", ""),
                                       JsCallback("QelCefWebFunction", "main")};
      std::vector<Message> messages = run.Messages();
      if (!scoped) {
        EXPECT_EQ(messages.size(), 11u);
      } else {
        EXPECT_EQ(messages, expected);
      }

      // An about:blank iframe the page made, calling its own bridge; then
      // the page's script calling into it and into the srcdoc one.
      EXPECT_EQ(
          run.Script(
              std::string("var f = document.createElement('iframe');"
                          "document.body.appendChild(f);"
                          "var s = f.contentDocument.createElement('script');"
                          "s.textContent = \"") +
              kReportScript +
              "\"; f.contentDocument.body.appendChild(s);"
              "f.contentWindow.report"),
          Text(none));
      run.Messages();
      EXPECT_EQ(run.Script("[f.contentWindow.WinNativeBridge.getAuth() === '" +
                           std::string(kAuth) +
                           "', f.contentWindow.WinNativeBridge.toGrabOrders(),"
                           " document.getElementById('srcdoc').contentWindow."
                           "QelCefWebFunction('reached')]"
                           ".join()"),
                Text("true,true,true"));
      EXPECT_EQ(
          run.Messages(),
          (std::vector<Message>{JsCallback("toGrabOrders", ""),
                                JsCallback("QelCefWebFunction", "reached")}));

      // An iframe that navigates from the application's origin to the other
      // one, and back.
      run.Script(
          "reports = []; var n = document.createElement('iframe');"
          "n.src = '" +
          app +
          "/frame.html';"
          "document.body.appendChild(n); 0");
      EXPECT_EQ(run.ScriptUntil("reports.join(' | ')", Text(app + " " + all)),
                Text(app + " " + all));
      run.Script("reports = []; n.src = '" + other + "/frame.html'; 0");
      EXPECT_EQ(
          run.ScriptUntil("reports.join(' | ')", Text(other + " " + none)),
          Text(other + " " + none));
      run.Script("reports = []; n.src = '" + app + "/frame.html'; 0");
      EXPECT_EQ(run.ScriptUntil("reports.join(' | ')", Text(app + " " + all)),
                Text(app + " " + all));
      expected = ReportRelays(app + "/frame.html");
      if (!scoped) {
        const std::vector<Message> relays = ReportRelays(other + "/frame.html");
        expected.insert(expected.end(), relays.begin(), relays.end());
      }
      const std::vector<Message> back = ReportRelays(app + "/frame.html");
      expected.insert(expected.end(), back.begin(), back.end());
      EXPECT_EQ(run.Messages(), expected);

      // A popup of the page on the other origin, which reports to its
      // opener's page and closes.
      run.Script("reports = []; window.open('" + other +
                 "/frame.html', 'popup'); 0");
      EXPECT_EQ(
          run.ScriptUntil("reports.join(' | ')", Text(other + " " + none)),
          Text(other + " " + none));
      run.Script("window.open('', 'popup').close(); 0");
      ASSERT_FALSE(run.popups().empty());
      // Its relays come under its own number.
      EXPECT_EQ(run.Messages(run.popups().back().browser),
                scoped ? std::vector<Message>{}
                       : ReportRelays(other + "/frame.html"));

      // The main frame navigating to the other origin, and back.
      run.Navigate(1, other + "/blank.html");
      EXPECT_EQ(run.Script(MainCalls()), Text(scoped ? "false,false,false,false"
                                                     : "true,true,true,true"));
      run.Navigate(1, app + "/blank.html");
      EXPECT_EQ(run.Script(MainCalls()), Text("true,true,true,true"));
      std::vector<Message> main_relays = {
          JsCallback("toGrabOrders", ""),
          JsCallback("QelCefWebFunction", "main")};
      expected = main_relays;
      if (!scoped)
        expected.insert(expected.end(), main_relays.begin(), main_relays.end());
      EXPECT_EQ(run.Messages(), expected);
    });
  }
}

// The limit's edge: a listed page that relaxes document.domain can be
// scripted by a frame of another port that relaxes it too, and code that
// frame makes the page run (its timer, its Function) is the page's own. Such
// a frame reaches the token; without the relaxation it reaches nothing.
TEST(RealCefTest, BridgeOriginsLetWhoeverScriptsAListedPageUseItsBridge) {
  host::TwoOrigins origins(kReportScript);
  ASSERT_TRUE(origins.started()) << origins.error();
  const std::string app = origins.app().origin();
  const std::string other = origins.other().origin();
  const std::string frame = "<iframe src='" + other + "/domain.html'></iframe>";
  origins.app().SetPage("/relaxed.html",
                        "<script>document.domain = '127.0.0.1';</script>" +
                            std::string(kCollectReports) + frame);
  origins.app().SetPage("/strict.html", kCollectReports + frame);
  // The frame's own calls and its calls of the page's bridge, then code it
  // makes the page run.
  origins.other().SetPage(
      "/domain.html",
      "<script>document.domain = '127.0.0.1'; var r;"
      "try {"
      "  r = [WinNativeBridge.getToken().length,"
      "       parent.WinNativeBridge.getToken().length].join();"
      "  parent.setTimeout(parent.Function("
      "      'window.taken = WinNativeBridge.getToken();'));"
      "} catch (e) { r = e.name; }"
      "parent.postMessage(r, '*');</script>");
  const struct {
    const char* name;
    const char* page;
    const char* report;
    const char* taken;
  } kCases[] = {
      {"relaxed page", "/relaxed.html", " 0,0", "true"},
      {"strict page", "/strict.html", " SecurityError", "false"},
  };
  RunRealCef({"--bridge-origins=" + app}, [&](host::RealCefRun& run) {
    run.CreateBrowser(1, app + "/blank.html");
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.name);
      run.Navigate(1, app + c.page);
      const Json::Value report = Text(other + c.report);
      EXPECT_EQ(run.ScriptUntil("reports.join(' | ')", report), report);
      const std::string taken =
          std::string("String(window.taken === '") + kToken + "')";
      EXPECT_EQ(run.ScriptUntil(taken, Text(c.taken)), Text(c.taken));
    }
    EXPECT_EQ(run.Messages(), std::vector<Message>{});
  });
}

}  // namespace
