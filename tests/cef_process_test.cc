// The CEF stand-in's sub-process runner as a host sees it, driving the echo
// app (standin/testing/echo_app.cc): process types, exit codes, the renderer's
// commands and the events its callbacks cause. Script runs on linux only;
// the windows build is driven by direct native calls.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "host/sub_process.h"
#include "host/testing/test_environment.h"
#include "standin/channel/typed_value.h"

namespace {

// Runs the echo app as a child process, sends it JSON commands over a channel, and compares its
// answers, the process messages it sends and its exit status with expected values. The start tests
// create a process themselves and end it with Exit or Wait; the fixture tests each get a fresh
// renderer from SetUp and have its exit status judged in TearDown. Command and CallNative build
// the commands, Call and Ok send them. The messages a command causes stay queued in the process
// until OnlyMessage or TakeMessages drains them, so one left behind by a step is counted by the
// next OnlyMessage.
constexpr char kEchoApp[] = "cef_echo_app";
// The callbacks the app has logged once browser 1 exists, in order, with the browser's number in
// parentheses. The whole string is compared, so a callback that is added, lost or moved fails the
// test.
constexpr char kRendererCalls[] =
    "OnBeforeCommandLineProcessing(renderer),OnRegisterCustomSchemes,"
    "GetResourceBundleHandler,GetRenderProcessHandler,OnRenderThreadCreated,"
    "OnWebKitInitialized,OnBrowserCreated(1),OnContextCreated(1)";

using standin::Typed;

// An empty list gives an empty JSON array and not null, because the value is created with the
// array type before anything is appended. Commands without arguments rely on that through
// Array({}).
Json::Value Array(std::vector<Json::Value> items) {
  Json::Value array(Json::arrayValue);
  for (Json::Value& item : items)
    array.append(std::move(item));
  return array;
}

// The default is the browser that the fixture creates. The field is written for every command,
// also for those that are not about a browser, such as list_extensions.
Json::Value Command(const char* cmd, int browser = 1) {
  Json::Value command(Json::objectValue);
  command["cmd"] = cmd;
  command["browser"] = browser;
  return command;
}

// Builds the fields every native call needs. The optional ones, "retval" and "context", are added
// by the test that wants them; left out, the handler gets no earlier value and the default
// context.
Json::Value CallNative(const char* name, Json::Value args) {
  Json::Value command = Command("call_native");
  command["name"] = name;
  command["args"] = std::move(args);
  return command;
}

// Nothing runs yet when this returns: the caller has to call Start() and look at its result. The
// folder's path goes into the options, so callers declare the folder before the process, which
// makes it the last of the two to be destroyed.
std::unique_ptr<host::SubProcess> StartEchoApp(
    std::vector<std::string> arguments,
    const host::ScopedAppDataFolder& app_data) {
  return std::make_unique<host::SubProcess>(
      host::TestEnvironment::Get().OptionsFor(kEchoApp, std::move(arguments),
                                              app_data.path()));
}

// Without a process type the runner returns -1 before the application sees
// anything: no channel at all.
TEST(CefProcessStartTest, NoTypeReturnsMinusOne) {
  host::ScopedAppDataFolder app_data;
  auto process = StartEchoApp({"--lang=en"}, app_data);
  // Start() fails because no channel opens, but a process did run: Wait() still has an exit status
  // to give, and that status is what the test is about.
  EXPECT_FALSE(process->Start());
  const auto status = process->Wait();
  ASSERT_TRUE(status) << process->error();
  EXPECT_TRUE(status->ExitedWith(-1)) << status->ToString();
  // The first callback in kRendererCalls is missing from the output, which shows that the runner
  // returned before it called the application.
  EXPECT_EQ(process->error_output().find("OnBeforeCommandLineProcessing"),
            std::string::npos)
      << process->error_output();
}

// The code of `exit` becomes the exit status (after the echo app found every
// reference released); a closed channel ends the process with 0.
TEST(CefProcessStartTest, ExitCodeReachesTheExitStatus) {
  const struct {
    const char* name;
    const char* type;
    std::optional<int> code;  // None: the channel is closed.
    int status;
  } kCases[] = {
      {"renderer, 0", "--type=renderer", 0, 0},
      {"renderer, 3", "--type=renderer", 3, 3},
      {"renderer, negative", "--type=renderer", -2, -2},
      {"renderer, channel closed", "--type=renderer", std::nullopt, 0},
      {"gpu-process, 9", "--type=gpu-process", 9, 9},
      {"utility, channel closed", "--type=utility", std::nullopt, 0},
  };
  host::ScopedAppDataFolder app_data;
  // Every case starts its own process, since an exit status can be had only once from each; the
  // data folder is shared by all of them.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto process = StartEchoApp({c.type}, app_data);
    ASSERT_TRUE(process->Start()) << process->error();
    // The condition asks whether a code is present, not whether it is non-zero: the case with code
    // 0 goes through Exit(0), and only the nullopt cases go through Wait().
    const auto status = c.code ? process->Exit(*c.code) : process->Wait();
    ASSERT_TRUE(status) << process->error();
    EXPECT_TRUE(status->ExitedWith(c.status)) << status->ToString() << "\n"
                                              << process->error_output();
  }
}

TEST(CefProcessStartTest, OtherProcessTypesServeOnlyExit) {
  host::ScopedAppDataFolder app_data;
  auto process = StartEchoApp({"--type=gpu-process", "--lang=en"}, app_data);
  ASSERT_TRUE(process->Start()) << process->error();
  EXPECT_EQ(process->process_type(), "gpu-process");
  // The refusal is an ordinary answer with "ok" false, so the channel stays up and the Exit below
  // still gets through.
  const auto answer = process->Call(Command("create_browser"));
  ASSERT_TRUE(answer) << process->error();
  EXPECT_FALSE((*answer)["ok"].asBool());
  EXPECT_EQ((*answer)["error"], "a gpu-process process serves only exit");
  // A code other than 0 tells this exit apart from the 0 that a closed channel gives.
  const auto status = process->Exit(4);
  ASSERT_TRUE(status) << process->error();
  EXPECT_TRUE(status->ExitedWith(4)) << status->ToString();
  // The application operations of every process, and nothing of a renderer.
  EXPECT_NE(process->error_output().find(
                "calls: OnBeforeCommandLineProcessing(gpu-process),"
                "OnRegisterCustomSchemes,GetResourceBundleHandler"),
            std::string::npos)
      << process->error_output();
  // The search above accepts a longer list that merely starts with the three calls.
  // GetRenderProcessHandler comes next in a renderer, so its absence shows that the list ends
  // there.
  EXPECT_EQ(process->error_output().find("GetRenderProcessHandler"),
            std::string::npos);
}

// A renderer of the echo app with browser 1 created.
class CefProcessTest : public testing::Test {
 protected:
  // The process is stored before the first assertion because googletest runs TearDown even after a
  // fatal failure here, and TearDown uses process_ without a check.
  void SetUp() override {
    process_ = StartEchoApp({"--type=renderer", "--lang=en"}, app_data_);
    ASSERT_TRUE(process_->Start()) << process_->error();
    ASSERT_EQ(process_->process_type(), "renderer");
    ASSERT_TRUE(Ok(Command("create_browser")));
    // Drops whatever creating the browser sent, so that OnlyMessage counts from an empty queue in
    // the test body.
    process_->TakeMessages();
  }

  // The app exits non-zero when references are left after the runner
  // returned, so every test also checks that.
  void TearDown() override {
    const auto status = process_->Exit(0);
    ASSERT_TRUE(status) << process_->error();
    EXPECT_TRUE(status->ExitedWith(0)) << status->ToString() << "\n"
                                       << process_->error_output();
  }

  // Tests ask this before they run a script: the windows build answers run_script with an error,
  // while direct native calls work on both.
  bool is_windows() const { return host::TestEnvironment::Get().is_windows(); }

  // The answer to COMMAND; an empty object when the channel failed.
  Json::Value Call(Json::Value command) {
    auto answer = process_->Call(std::move(command));
    EXPECT_TRUE(answer) << process_->error();
    // The empty object lets a test go on after a channel failure: a field read from it is null, so
    // "ok" and "handled" come out false and no empty optional is dereferenced.
    return answer ? *answer : Json::Value(Json::objectValue);
  }

  // Records a failure with the whole answer and returns the flag as well, so a caller can wrap it
  // in ASSERT_TRUE when the rest of the test makes no sense without this command.
  bool Ok(Json::Value command) {
    const Json::Value answer = Call(std::move(command));
    EXPECT_TRUE(answer["ok"].asBool()) << answer.toStyledString();
    return answer["ok"].asBool();
  }

  // The one message sent since the last call, checked to be NAME to the
  // browser process from browser 1.
  host::ProcessMessage OnlyMessage(const std::string& name) {
    // Taking the messages empties the queue, also when the checks below fail, so one surplus
    // message does not disturb later steps.
    std::vector<host::ProcessMessage> messages = process_->TakeMessages();
    EXPECT_EQ(messages.size(), 1u);
    // EXPECT_EQ lets the function run on, and the ASSERT macros cannot be used where a value is
    // returned, so the empty case needs its own way out before messages[0] is read.
    if (messages.empty())
      return host::ProcessMessage();
    EXPECT_EQ(messages[0].name, name);
    EXPECT_EQ(messages[0].target, "browser");
    EXPECT_EQ(messages[0].browser, 1);
    return messages[0];
  }

  // Declared before process_ so that it is destroyed after it; the process was given this folder's
  // path.
  host::ScopedAppDataFolder app_data_;
  std::unique_ptr<host::SubProcess> process_;
};

// The app answers the message "Calls" with its log of callbacks as a single string, which makes
// the order visible from outside the process.
TEST_F(CefProcessTest, RendererCallbacksComeInCefOrder) {
  Json::Value calls = Command("send_to_renderer");
  calls["name"] = "Calls";
  calls["args"] = Json::Value(Json::arrayValue);
  EXPECT_TRUE(Call(calls)["handled"].asBool());
  EXPECT_EQ(OnlyMessage("Calls").args,
            Array({Typed("string", kRendererCalls)}));

  // The context callbacks check that the context is the frame's, the
  // browser's and the current one ("inconsistent" otherwise).
  ASSERT_TRUE(Ok(Command("create_browser", 2)));
  ASSERT_TRUE(Ok(Command("destroy_browser", 2)));
  // Reading the log does not clear it. The second answer repeats the eight calls of kRendererCalls
  // and adds four for browser 2, with the context released before its browser is destroyed.
  EXPECT_TRUE(Call(calls)["handled"].asBool());
  EXPECT_EQ(OnlyMessage("Calls").args,
            Array({Typed("string", std::string(kRendererCalls) +
                                       ",OnBrowserCreated(2),"
                                       "OnContextCreated(2),"
                                       "OnContextReleased(2),"
                                       "OnBrowserDestroyed(2)")}));
}

TEST_F(CefProcessTest, ScriptRunsWithTheRegisteredExtension) {
  Json::Value run = Command("run_script");
  run["code"] = "Echo.echo(1)";
  if (is_windows()) {
    const Json::Value answer = Call(run);
    EXPECT_FALSE(answer["ok"].asBool());
    EXPECT_NE(answer["error"].asString().find("no script engine"),
              std::string::npos);
    return;
  }
  // Each case sets either a result or an exception, never both; the exception pointer decides
  // which half of the loop body checks it.
  const struct {
    const char* name;
    const char* code;
    Json::Value result;  // Null when the script throws.
    const char* exception;
  } kCases[] = {
      {"arguments of every type",
       "Echo.echo(1, 1.5, 'a', null, undefined, true, {}, [], function(){})",
       Typed("string",
             "echo(int:1,double:1.5,string:a,null,undefined,true,object,"
             "array,function)"),
       nullptr},
      {"a result value", "Echo.identity(-7)", Typed("int", -7), nullptr},
      {"an object comes back as itself", "var o = {}; Echo.identity(o) === o",
       Typed("bool", true), nullptr},
      {"not handled gives undefined", "Echo.unhandled()", Typed("undefined"),
       nullptr},
      {"an exception text is a thrown Error",
       "try { Echo.fail('x'); } catch (e) { e instanceof Error && e.message }",
       Typed("string", "echo failure: x"), nullptr},
      {"Latin-1 extension source", "Echo.latin1", Typed("string", "caf\u00e9"),
       nullptr},
      {"uncaught", "Echo.fail('boom')", Json::Value(),
       "Uncaught Error: echo failure: boom"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    run["code"] = c.code;
    const Json::Value answer = Call(run);
    // "ok" says that the command was served, not that the script succeeded: the uncaught case also
    // has it true and reports the error in "exception".
    ASSERT_TRUE(answer["ok"].asBool()) << answer.toStyledString();
    if (!c.exception) {
      EXPECT_EQ(answer["result"], c.result) << answer.toStyledString();
      // No message may come from a script that ends normally. This covers the case that catches
      // its own error, which must not be reported as uncaught.
      EXPECT_TRUE(process_->TakeMessages().empty());
      continue;
    }
    EXPECT_EQ(answer["exception"], c.exception);
    const host::ProcessMessage message = OnlyMessage("UncaughtException");
    EXPECT_EQ(message.args[0], Typed("string", c.exception));
    // Only the type of the second argument is fixed here; its value is left open.
    EXPECT_EQ(message.args[1]["type"], "int");
  }
}

TEST_F(CefProcessTest, ProcessMessagesCarryEveryArgumentType) {
  // One value of each kind, with a non-ASCII string and an empty one. The empty string has to come
  // back as a string and not turn into the null at the start of the list.
  const Json::Value sent = Array({
      Typed("null"),
      Typed("bool", true),
      Typed("int", -3),
      Typed("double", 1.5),
      Typed("string", "\u4e2d"),
      Typed("string", ""),
  });
  const Json::Value answer = Call(CallNative("send", sent));
  EXPECT_TRUE(answer["handled"].asBool());
  // The return value of send says whether the message went out; FailNextSendFailsOneSend shows the
  // false side.
  EXPECT_EQ(answer["retval"], Typed("bool", true));
  host::ProcessMessage message = OnlyMessage("EchoArgs");
  EXPECT_EQ(message.args, sent);
  EXPECT_TRUE(message.delivered);
  if (is_windows())
    return;

  // From script: a lone surrogate arrives as U+FFFD.
  Json::Value run = Command("run_script");
  // The doubled backslash leaves the escape to the script engine. A lone surrogate has no UTF-8
  // form, hence the three bytes EF BF BD of U+FFFD below. 2147483647 is the largest 32-bit int and
  // must still arrive as an int, while -0.25 has to be a double.
  run["code"] = "Echo.send(null, false, 2147483647, -0.25, 'x', '\\uD800')";
  EXPECT_EQ(Call(run)["result"], Typed("bool", true));
  message = OnlyMessage("EchoArgs");
  EXPECT_EQ(message.args,
            Array({Typed("null"), Typed("bool", false),
                   Typed("int", 2147483647), Typed("double", -0.25),
                   Typed("string", "x"), Typed("string", "\xEF\xBF\xBD")}));
}

TEST_F(CefProcessTest, FailNextSendFailsOneSend) {
  ASSERT_TRUE(Ok(Command("fail_next_send")));
  const Json::Value args = Array({Typed("int", 1)});
  EXPECT_EQ(Call(CallNative("send", args))["retval"], Typed("bool", false));
  // A failed send is still listed among the messages, with delivered false, so the queue must be
  // drained here before the second send.
  EXPECT_FALSE(OnlyMessage("EchoArgs").delivered);
  // The same call succeeds now, because the armed failure was used up by the first send.
  EXPECT_EQ(Call(CallNative("send", args))["retval"], Typed("bool", true));
  EXPECT_TRUE(OnlyMessage("EchoArgs").delivered);
}

TEST_F(CefProcessTest, DirectNativeCallsReachTheHandler) {
  const struct {
    const char* name;
    const char* function;
    Json::Value args;
    Json::Value retval;   // Given to the handler; null: none.
    const char* context;  // Null: the default.
    bool handled;
    Json::Value result;  // Null: no retval in the answer.
    const char* exception;
  } kCases[] = {
      {"arguments described", "echo",
       Array({Typed("undefined"), Typed("bool", false), Typed("double", 2),
              Typed("string", "s"), Typed("object")}),
       Json::Value(), nullptr, true,
       Typed("string", "echo(undefined,false,double:2,string:s,object)"), ""},
      {"result value", "identity", Array({Typed("string", "v")}), Json::Value(),
       nullptr, true, Typed("string", "v"), ""},
      {"unhandled leaves retval as received", "unhandled", Array({}),
       Typed("int", 9), nullptr, false, Typed("int", 9), ""},
      {"exception text", "fail", Array({Typed("string", "why")}), Json::Value(),
       nullptr, true, Json::Value(), "echo failure: why"},
      {"explicit browser context", "send", Array({}), Json::Value(), "browser",
       true, Typed("bool", true), ""},
      {"no current context", "send", Array({}), Json::Value(), "none", true,
       Json::Value(), "no current context"},
      {"context without browser", "send", Array({}), Json::Value(), "detached",
       true, Json::Value(), "the current context has no browser"},
  };
  // No script is involved, so these cases run on both platforms.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Json::Value command = CallNative(c.function, c.args);
    if (!c.retval.isNull())
      command["retval"] = c.retval;
    if (c.context)
      command["context"] = c.context;
    const Json::Value answer = Call(command);
    ASSERT_TRUE(answer["ok"].asBool()) << answer.toStyledString();
    // An exception counts as handled: "fail" expects true together with an exception text, and
    // only "unhandled" expects false.
    EXPECT_EQ(answer["handled"].asBool(), c.handled);
    // A missing "retval" reads as null and so equals an empty result. The throwing cases confirm
    // in this way that no value is answered beside the exception.
    EXPECT_EQ(answer.get("retval", Json::Value()), c.result);
    // Cases without an exception compare with an empty string, which differs from null in jsoncpp,
    // so the answer has to carry the field even then.
    EXPECT_EQ(answer["exception"], c.exception);
    // The "send" case with the browser context leaves a message; it is dropped so that the queue
    // is empty for the next case.
    process_->TakeMessages();
  }

  // A name that no extension declares is refused with an error. This differs from "unhandled"
  // above, which is declared, reaches the handler and is answered with "ok" true.
  const Json::Value answer = Call(CallNative("nothing", Array({})));
  EXPECT_FALSE(answer["ok"].asBool());
  EXPECT_EQ(answer["error"],
            "no registered extension declares native function nothing");
}

TEST_F(CefProcessTest, FocusReachesOnFocusedNodeChanged) {
  const struct {
    const char* node;
    bool frame;
  } kCases[] = {
      {"editable", true},
      {"non_editable", true},
      {"none", true},
      {"none", false},
  };
  // The message repeats the node kind and whether there was a frame, so each case is compared with
  // its own input. The last two cases differ in the frame alone.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.node) + (c.frame ? ", frame" : ", no frame"));
    Json::Value focus = Command("focus");
    focus["node"] = c.node;
    focus["frame"] = c.frame;
    ASSERT_TRUE(Ok(focus));
    EXPECT_EQ(OnlyMessage("Focus").args,
              Array({Typed("string", c.node), Typed("bool", c.frame)}));
  }
}

TEST_F(CefProcessTest, NavigationsAndMessagesAreAnswered) {
  const struct {
    const char* url;
    const char* navigation_type;
    // The command names the navigation type as text and the handler reports it as a number:
    // "form_submitted" goes in and 1 comes back.
    int type_value;
    bool redirect;
    bool cancel;
  } kNavigations[] = {
      {"https://a.example/", "link_clicked", 0, false, false},
      {"https://cancel.example/", "form_submitted", 1, true, true},
      {"https://b.example/", "other", 5, false, false},
  };
  for (const auto& n : kNavigations) {
    SCOPED_TRACE(n.url);
    Json::Value navigate = Command("navigate");
    navigate["url"] = n.url;
    navigate["navigation_type"] = n.navigation_type;
    navigate["redirect"] = n.redirect;
    EXPECT_EQ(Call(navigate)["cancel"], n.cancel);
    // The message is expected for the cancelled navigation too, so the handler reports each one
    // whatever it decides.
    EXPECT_EQ(OnlyMessage("Navigation").args,
              Array({Typed("string", n.url), Typed("int", n.type_value),
                     Typed("bool", n.redirect), Typed("bool", true)}));
  }

  Json::Value send = Command("send_to_renderer");
  send["name"] = "Echo";
  send["args"] =
      Array({Typed("int", 1), Typed("string", "\u00e9"), Typed("null"),
             Typed("bool", false), Typed("double", 0.5)});
  EXPECT_TRUE(Call(send)["handled"].asBool());
  EXPECT_EQ(OnlyMessage("Echo").args, send["args"]);
  send["name"] = "Unknown";
  // The arguments are the same as in the handled message before, so the name alone makes the app
  // decline it, and nothing is sent back.
  EXPECT_FALSE(Call(send)["handled"].asBool());
  EXPECT_TRUE(process_->TakeMessages().empty());
}

TEST_F(CefProcessTest, BadCommandsGetErrorsAndServingGoesOn) {
  // CallRaw sends the text as it stands; Call takes a Json::Value and could not produce broken
  // input.
  auto answer = process_->CallRaw("this is not json");
  ASSERT_TRUE(answer) << process_->error();
  EXPECT_FALSE((*answer)["ok"].asBool());
  // rfind with position 0 matches only at the start, so this tests a prefix and leaves open what
  // the parser adds after it.
  EXPECT_EQ((*answer)["error"].asString().rfind("not a JSON object", 0), 0u);

  const struct {
    const char* name;
    Json::Value command;
    const char* error;
  } kCases[] = {
      {"unknown cmd", Command("fly"), "unknown cmd \"fly\""},
      {"browser taken", Command("create_browser"), "browser 1 exists already"},
      {"no such browser", Command("destroy_browser", 9), "no browser 9"},
      {"missing field", Command("run_script"), "missing field \"code\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The default browser number matters here: create_browser without a number asks for browser 1,
    // which SetUp already made.
    const Json::Value error_answer = Call(c.command);
    EXPECT_FALSE(error_answer["ok"].asBool());
    EXPECT_EQ(error_answer["error"], c.error);
  }
  // Still serving.
  EXPECT_EQ(Call(CallNative("identity", Array({Typed("int", 1)})))["retval"],
            Typed("int", 1));
}

TEST_F(CefProcessTest, ListsTheRegisteredExtensions) {
  const Json::Value extensions = Call(Command("list_extensions"))["extensions"];
  // Fatal, because the entry is indexed right below.
  ASSERT_EQ(extensions.size(), 1u);
  EXPECT_EQ(extensions[0]["name"], "v8/echo");
  const std::string code = extensions[0]["code"].asString();
  EXPECT_NE(code.find("native function echo();"), std::string::npos);
  // The accented letter shows that the extension's Latin-1 source is listed as correctly converted
  // text.
  EXPECT_NE(code.find("caf\u00e9"), std::string::npos);
}

// Browsers still open at the end are released too: TearDown's exit status
// says whether the app found its references back at one.
TEST_F(CefProcessTest, ReleasesBrowsersLeftOpen) {
  ASSERT_TRUE(Ok(Command("create_browser", 2)));
  EXPECT_TRUE(Ok(CallNative("send", Array({}))));
  // The message itself is of no interest; browser 2 is left open on purpose, and the verdict comes
  // from the exit status.
  process_->TakeMessages();
}

}  // namespace
