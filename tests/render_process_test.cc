// render as the browser process starts it: with and without a process type,
// and the focus reports of a renderer.

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "host/sub_process.h"
#include "host/testing/test_environment.h"

namespace {

// The folder is only referred to by its path. Callers declare it before the process, so it is
// destroyed after it and is still there while the process runs.
host::SubProcessOptions RenderOptions(std::vector<std::string> arguments,
                                      const host::ScopedAppDataFolder& folder) {
  return host::TestEnvironment::Get().OptionsFor("render", std::move(arguments),
                                                 folder.path());
}

TEST(RenderProcessTest, WithoutProcessTypeExitsAtOnceWithMinusOne) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
  } kCases[] = {
      {"no arguments", {}},
      // Switches that name no process type change nothing.
      {"other switches", {"--lang=zh-CN", "--no-sandbox"}},
  };
  host::ScopedAppDataFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The arguments are copied from the table, so the move inside RenderOptions takes nothing from
    // it.
    host::SubProcess process(RenderOptions(c.arguments, folder));
    // Start succeeds only if the process begins to serve. If it does by mistake, the message tells
    // as which type.
    EXPECT_FALSE(process.Start()) << "served as " << process.process_type();
    // The exit status can be collected even though Start returned false.
    std::optional<host::ExitStatus> status = process.Wait();
    ASSERT_TRUE(status) << process.error();
    EXPECT_TRUE(status->ExitedWith(-1)) << status->ToString();
  }
}

TEST(RenderProcessTest, ServesAsSubProcessAndEndsWithTheHostsCode) {
  const struct {
    const char* type;
    // Both signs are covered: -1 and -2 reach a unix parent as 255 and 254, and ExitedWith still
    // has to recognize them.
    int code;
  } kCases[] = {
      {"renderer", 0}, {"renderer", 7}, {"gpu-process", 3},
      {"utility", 0},  {"utility", -1}, {"gpu-process", -2},
  };
  host::ScopedAppDataFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.code));
    host::SubProcess process(
        RenderOptions({std::string("--type=") + c.type}, folder));
    ASSERT_TRUE(process.Start()) << process.error();
    EXPECT_EQ(c.type, process.process_type());
    std::optional<host::ExitStatus> status = process.Exit(c.code);
    ASSERT_TRUE(status) << process.error();
    EXPECT_TRUE(status->ExitedWith(c.code)) << status->ToString();
  }
}

// What a parent sees of the code CefExecuteProcess returned: a unix parent
// its low byte; Wine passes it on the same way, except that a code whose low
// byte is 0 and that is not 0 itself arrives as 1.
TEST(RenderProcessTest, ExitCodesAsTheParentSeesThem) {
  // The low byte decides: 257 is 0x101 and arrives as 1, and -255 gives 1 too. 256, -256 and
  // 0x7fffff00 have a low byte of 0, so they arrive as 0 on Linux and as 1 under Wine.
  const struct {
    int code;
    int linux_code;
    int wine_code;
  } kCases[] = {
      {0, 0, 0},    {1, 1, 1},    {255, 255, 255},    {-1, 255, 255},
      {256, 0, 1},  {257, 1, 1},  {512, 0, 1},        {65536, 0, 1},
      {-256, 0, 1}, {-255, 1, 1}, {0x7fffff00, 0, 1},
  };
  const bool wine = host::TestEnvironment::Get().is_windows();
  host::ScopedAppDataFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    host::SubProcess process(RenderOptions({"--type=utility"}, folder));
    ASSERT_TRUE(process.Start()) << process.error();
    std::optional<host::ExitStatus> status = process.Exit(c.code);
    ASSERT_TRUE(status) << process.error();
    EXPECT_TRUE(status->exited) << status->ToString();
    // Compares the code as it arrived. ExitedWith would be given the code that was sent, which is
    // not what the table lists.
    EXPECT_EQ(wine ? c.wine_code : c.linux_code, status->code);
  }
}

// A browser process that has gone away: the renderer's next write fails, and
// it ends with 0 instead of dying of SIGPIPE or serving on.
TEST(RenderProcessTest, ClosedChannelEndsTheProcessWithZero) {
  host::ScopedAppDataFolder folder;
  host::SubProcessOptions options = RenderOptions({"--type=renderer"}, folder);
  host::SubProcess process(options);
  ASSERT_TRUE(process.Start()) << process.error();
  // Closes only the direction from the renderer to the host. Its input stays open, so the command
  // below still arrives and it is the write of the answer that fails.
  process.CloseOutput();
  // No answer can come back, so the call fails, and its error has to tell how the process ended.
  EXPECT_FALSE(process.CallRaw(R"({"cmd":"list_extensions"})"));
  EXPECT_NE(std::string::npos, process.error().find("ended with exit code 0"))
      << process.error();
  std::optional<host::ExitStatus> status = process.Wait();
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(0)) << status->ToString();
}

// Whatever bytes come in, what goes out is UTF-8 text.
TEST(RenderProcessTest, AnswersInvalidInputInUtf8) {
  const struct {
    const char* name;
    // A std::string because one case holds a zero byte: the explicit length of 26 is the 25
    // characters of the command plus that byte, which a plain literal would lose.
    std::string line;
    const char* error;
  } kCases[] = {
      {"bytes FF FE in cmd", "{\"cmd\":\"\xff\xfe\"}", "\\xff\\xfe"},
      {"byte FF in id", "{\"id\":\"\xff\",\"cmd\":\"fly\"}", "\\xff"},
      {"zero byte after", std::string("{\"cmd\":\"list_extensions\"}\0", 26),
       "\\x00"},
      {"byte-order mark", "\xef\xbb\xbf{\"cmd\":\"list_extensions\"}",
       "not a JSON object"},
  };
  host::ScopedAppDataFolder folder;
  // One process takes all the lines in turn, so a bad line must be answered without ending it or
  // spoiling the next exchange.
  host::SubProcess process(RenderOptions({"--type=renderer"}, folder));
  ASSERT_TRUE(process.Start()) << process.error();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<Json::Value> answer = process.CallRaw(c.line);
    ASSERT_TRUE(answer) << process.error();
    EXPECT_FALSE((*answer)["ok"].asBool());
    // The answer carries no id, not even in the case where the line had one, as that id was not
    // valid text.
    EXPECT_FALSE(answer->isMember("id"));
    const std::string error = (*answer)["error"].asString();
    EXPECT_NE(std::string::npos, error.find(c.error)) << error;
    // Checks that the message is plain ASCII, which is also valid UTF-8: a byte such as FF has to
    // appear as the four characters \xff, not as itself.
    for (char byte : error)
      EXPECT_EQ(0, byte & 0x80) << error;
  }
  std::optional<host::ExitStatus> status = process.Exit(0);
  ASSERT_TRUE(status) << process.error();
}

// One focus change in a renderer and the report it must cause.
struct FocusStep {
  int browser;
  const char* node;  // "editable", "non_editable" or "none".
  // Makes the send that this change causes fail.
  bool fail_send;
  // Whether a message must be recorded. It is true for a failed send as well, since the attempt is
  // recorded as not delivered.
  bool reported;
  // The value the report must carry; it is not looked at when nothing is reported.
  bool editable;
};

TEST(RenderProcessTest, ReportsFocusChangesThroughTheBrowserOfTheChange) {
  // A report is due only when the editable state changes, and it starts as not editable. So the
  // first two steps are silent, the third reports true and the fourth, editable again, is silent.
  // "non_editable" and "none" count as the same state.
  const FocusStep kSteps[] = {
      {1, "non_editable", false, false, false},
      {1, "none", false, false, false},
      {1, "editable", false, true, true},
      {1, "editable", false, false, false},
      // The state is the process's: browser 2 starts from browser 1's.
      {2, "editable", false, false, false},
      {2, "non_editable", false, true, false},
      {2, "none", false, false, false},
      // A failed send is not repeated.
      {2, "editable", true, true, true},
      {2, "editable", false, false, false},
      {1, "none", false, true, false},
  };
  host::ScopedAppDataFolder folder;
  host::SubProcess process(RenderOptions({"--type=renderer"}, folder));
  ASSERT_TRUE(process.Start()) << process.error();
  for (int browser : {1, 2}) {
    Json::Value create;
    create["cmd"] = "create_browser";
    create["browser"] = browser;
    std::optional<Json::Value> answer = process.Call(create);
    ASSERT_TRUE(answer) << process.error();
    ASSERT_TRUE((*answer)["ok"].asBool()) << answer->toStyledString();
  }
  // Drops whatever creating the browsers sent, so that the first step counts only its own
  // messages.
  process.TakeMessages();

  for (size_t i = 0; i < std::size(kSteps); ++i) {
    const FocusStep& step = kSteps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    // Set right before the focus command, so that no other send uses up the failure.
    if (step.fail_send) {
      Json::Value fail;
      fail["cmd"] = "fail_next_send";
      ASSERT_TRUE(process.Call(fail)) << process.error();
    }
    Json::Value focus;
    focus["cmd"] = "focus";
    focus["browser"] = step.browser;
    focus["node"] = step.node;
    std::optional<Json::Value> answer = process.Call(focus);
    ASSERT_TRUE(answer) << process.error();
    // The command succeeds even when the report could not be sent; only the message's delivered
    // flag shows the difference.
    EXPECT_TRUE((*answer)["ok"].asBool()) << answer->toStyledString();

    std::vector<host::ProcessMessage> messages = process.TakeMessages();
    // Silence is checked too: a report without a change of state fails here.
    if (!step.reported) {
      EXPECT_TRUE(messages.empty()) << messages.size() << " messages";
      continue;
    }
    ASSERT_EQ(1u, messages.size());
    const host::ProcessMessage& message = messages[0];
    EXPECT_EQ(step.browser, message.browser);
    EXPECT_EQ("browser", message.target);
    EXPECT_EQ("FocusedNodeChanged", message.name);
    EXPECT_EQ(!step.fail_send, message.delivered);
    ASSERT_EQ(1u, message.args.size()) << message.args.toStyledString();
    EXPECT_EQ("bool", message.args[0]["type"].asString());
    // Checks the type first, because asBool would also convert a number such as 1.
    ASSERT_TRUE(message.args[0]["value"].isBool());
    EXPECT_EQ(step.editable, message.args[0]["value"].asBool());
  }

  std::optional<host::ExitStatus> status = process.Exit(0);
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(0)) << status->ToString();
}

}  // namespace
