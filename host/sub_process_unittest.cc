/*
 * Drives SubProcess mostly against a fake executable whose first argument picks its behaviour, so
 * that starting, calling, collecting events and ending can be checked without a real browser. A
 * case builds options, starts the process, sends JSON commands and compares the answers, the
 * drained event lists or the exit status. Failure comes back as false or an empty optional with
 * the reason in error(), which is why the success assertions stream that text. The cases share no
 * process: a SubProcess here is local to its test or loop pass.
 */
#include "host/sub_process.h"

#include <signal.h>

#include <string>
#include <vector>

#include "base/scoped_temp_dir.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "host/files.h"

namespace host {
namespace {

using ::testing::HasSubstr;

// A short timeout keeps the cases that wait for a stalled process quick.
constexpr std::chrono::milliseconds kShortTimeout(500);

// The behaviour word goes first and the extra arguments follow in order: FakeOptions("no-ready",
// {"-1"}) runs the fake with "no-ready -1". The one timeout bounds the wait for the ready event,
// for an answer and for the exit, as the error texts below show.
SubProcessOptions FakeOptions(const std::string& behaviour,
                              std::vector<std::string> extra_arguments = {}) {
  SubProcessOptions options;
  options.executable = HOST_FAKE_SUB_PROCESS;
  options.arguments.push_back(behaviour);
  options.arguments.insert(options.arguments.end(), extra_arguments.begin(),
                           extra_arguments.end());
  options.timeout = kShortTimeout;
  return options;
}

// The command carries no id. SubProcess numbers the calls itself, from 1 for a new process, and
// names that id in its errors.
Json::Value Command(const std::string& cmd) {
  Json::Value command(Json::objectValue);
  command["cmd"] = cmd;
  return command;
}

TEST(SubProcessTest, ServesCommandsAndCollectsMessages) {
  SubProcess process(FakeOptions("serve"));
  ASSERT_TRUE(process.Start()) << process.error();
  EXPECT_EQ("renderer", process.process_type());

  std::optional<Json::Value> answer = process.Call(Command("create_browser"));
  ASSERT_TRUE(answer) << process.error();
  EXPECT_EQ(1, (*answer)["id"].asInt());
  EXPECT_TRUE((*answer)["ok"].asBool());
  // Creating the browser yields no message here, so the single message found below is due to the
  // "message" command alone.
  EXPECT_TRUE(process.TakeMessages().empty());

  answer = process.Call(Command("message"));
  ASSERT_TRUE(answer) << process.error();
  EXPECT_EQ(2, (*answer)["id"].asInt());
  std::vector<ProcessMessage> messages = process.TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ(1, messages[0].browser);
  EXPECT_EQ("browser", messages[0].target);
  EXPECT_EQ("JsCallback", messages[0].name);
  ASSERT_EQ(2u, messages[0].args.size());
  EXPECT_EQ("toGrabOrders", messages[0].args[0]["value"].asString());
  EXPECT_EQ(7, messages[0].args[1]["value"].asInt());
  EXPECT_TRUE(messages[0].delivered);
  // Taking the messages empties the list, so a message is seen once.
  EXPECT_TRUE(process.TakeMessages().empty());

  // A line that is no command gets an answer without an id.
  answer = process.CallRaw("not a command");
  // A refused command still counts as answered: the optional is filled and "ok" is false. An empty
  // optional is kept for the case that no usable answer came.
  ASSERT_TRUE(answer) << process.error();
  EXPECT_FALSE((*answer)["ok"].asBool());

  std::optional<ExitStatus> status = process.Exit(3);
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(3)) << status->ToString();
  // A second look reports the same end.
  status = process.Wait();
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(3));
}

TEST(SubProcessTest, CollectsABrowserProcesssSubProcessesAndShutdown) {
  SubProcess process(FakeOptions("browser"));
  ASSERT_TRUE(process.Start()) << process.error();
  EXPECT_EQ("browser", process.process_type());
  ASSERT_TRUE(process.Call(Command("create_browser"))) << process.error();
  std::vector<ChildProcess> children = process.TakeChildProcesses();
  // The list holds events, not processes: one child can appear several times, first as "launch"
  // and then as "start".
  ASSERT_EQ(2u, children.size());
  EXPECT_EQ("launch", children[0].state);
  EXPECT_EQ("renderer", children[0].process_type);
  EXPECT_EQ("start", children[1].state);
  EXPECT_EQ(40, children[1].pid);
  EXPECT_FALSE(process.shutdown_began());

  std::optional<ExitStatus> status = process.Exit(0);
  ASSERT_TRUE(status) << process.error();
  // The status tells how the process really ended, not what was asked: Exit(0) was sent, yet this
  // behaviour ends with 5.
  EXPECT_TRUE(status->ExitedWith(5));
  EXPECT_TRUE(process.shutdown_began());
  // Begun but not finished is the pair by which BrowserRun::End recognises an end inside CEF's
  // shutdown.
  EXPECT_FALSE(process.shutdown_finished());
  children = process.TakeChildProcesses();
  // The first two events were drained above, so only the one that arrived during the exit is left.
  ASSERT_EQ(1u, children.size());
  EXPECT_EQ("end", children[0].state);
  // This value does not fit a signed 32-bit int, so the child's code must be kept whole and
  // unsigned, unlike the process's own exit code, which is cut to 8 bits.
  EXPECT_EQ(0xC0000005u, children[0].exit_code);
}

TEST(SubProcessTest, MalformedSubProcessEventFailsTheCall) {
  SubProcess process(FakeOptions("browser"));
  ASSERT_TRUE(process.Start()) << process.error();
  EXPECT_FALSE(process.Call(Command("bad")));
  EXPECT_THAT(process.error(), HasSubstr("malformed subprocess event"));
}

TEST(SubProcessTest, ExitCodesCompareModulo256) {
  SubProcess process(FakeOptions("serve"));
  ASSERT_TRUE(process.Start()) << process.error();
  // POSIX keeps the low 8 bits of an exit code, so -1 arrives as 255. ExitedWith has to match both
  // spellings, and ToString shows both, since 255 - 256 is -1.
  std::optional<ExitStatus> status = process.Exit(-1);
  ASSERT_TRUE(status) << process.error();
  EXPECT_EQ(255, status->code);
  EXPECT_TRUE(status->ExitedWith(-1));
  EXPECT_TRUE(status->ExitedWith(255));
  EXPECT_FALSE(status->ExitedWith(1));
  EXPECT_EQ("exit code 255 (-1)", status->ToString());
}

TEST(SubProcessTest, ClosingInputEndsTheProcess) {
  SubProcess process(FakeOptions("serve"));
  ASSERT_TRUE(process.Start()) << process.error();
  // No exit command is sent: Wait closes the input, and the fake ends with 0 when it finds no more
  // to read.
  std::optional<ExitStatus> status = process.Wait();
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(0));
  // Nothing can be sent any more.
  EXPECT_FALSE(process.Call(Command("create_browser")));
  EXPECT_THAT(process.error(), HasSubstr("input is closed"));
}

TEST(SubProcessTest, PassesArgumentsDataFolderAndLauncher) {
  SubProcessOptions options = FakeOptions("env", {"--type=renderer", "x y"});
  // The launcher is put in front of the executable, so sh runs the fake here, just as Wine would
  // run a Windows program.
  options.launcher = {"/bin/sh"};
  // The space checks that the path reaches the process in one piece.
  options.local_app_data = "/some/data home";
  SubProcess process(options);
  ASSERT_TRUE(process.Start()) << process.error();
  std::optional<Json::Value> answer = process.Call(Command("anything"));
  ASSERT_TRUE(answer) << process.error();
  EXPECT_EQ("/some/data home", (*answer)["data_home"].asString());
  EXPECT_EQ("--type=renderer x y", (*answer)["args"].asString());
}

TEST(SubProcessTest, WaitDoesNotNeedTheOutputToClose) {
  // The process leaves a child behind that holds its output open, as a
  // wineserver started by Wine can.
  SubProcess process(FakeOptions("spawn"));
  ASSERT_TRUE(process.Start()) << process.error();
  // Wait must go by the end of the process itself. Waiting for the output to close would last as
  // long as the child left behind, and run into the timeout.
  std::optional<ExitStatus> status = process.Wait();
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(0));
}

TEST(SubProcessTest, StartFailures) {
  const struct {
    const char* label;
    std::string executable;
    std::vector<std::string> arguments;
    const char* error;
  } kCases[] = {
      // Nothing at the path.
      {"missing",
       "/nonexistent/render",
       {},
       "cannot start /nonexistent/render"},
      // A file that is not executable.
      {"not executable",
       "/etc/passwd",
       {},
       "cannot start /etc/passwd: Permission denied"},
      // A folder.
      {"folder", "/", {}, "cannot start /: Permission denied"},
      // Ends before it is ready: the error quotes its error output.
      {"no ready",
       HOST_FAKE_SUB_PROCESS,
       {"no-ready", "3"},
       "ended with exit code 3 while waiting for the ready event\n"
       "its error output:\nno type given"},
      // Stalls without a ready event.
      {"stalls",
       "/bin/sleep",
       {"5"},
       "timed out after 500 ms waiting for the ready event"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.label);
    SubProcessOptions options;
    // The options are filled by hand because the executable differs from row to row, which
    // FakeOptions does not allow.
    options.executable = test.executable;
    options.arguments = test.arguments;
    options.timeout = kShortTimeout;
    SubProcess process(options);
    EXPECT_FALSE(process.Start());
    EXPECT_THAT(process.error(), HasSubstr(test.error));
  }
}

TEST(SubProcessTest, ExitStatusOfAProcessThatWasNeverReady) {
  // A failed Start does not lose the exit status: Wait still returns it, here 255 for the "-1"
  // passed on.
  SubProcess process(FakeOptions("no-ready", {"-1"}));
  EXPECT_FALSE(process.Start());
  std::optional<ExitStatus> status = process.Wait();
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(-1));
}

TEST(SubProcessTest, CallFailures) {
  // These behaviours all get through Start, so the failure arises in Call. A fresh process per row
  // keeps the id in the texts at 1.
  const struct {
    const char* behaviour;
    const char* error;
  } kCases[] = {
      // Never answers.
      {"hang",
       "timed out after 500 ms waiting for the answer to create_browser (id "
       "1)"},
      // Is kept from answering by a flood of messages: says so.
      {"flood",
       "waiting for the answer to create_browser (id 1), while process "
       "messages kept arriving ("},
      // Dies while the command is served.
      {"crash",
       "ended with signal 11 (Segmentation fault) while waiting for "
       "the answer to create_browser (id 1)"},
      // Answers with something that is not JSON.
      {"garble",
       "unreadable line from the process while waiting for the "
       "answer to create_browser (id 1): this is not json"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.behaviour);
    SubProcess process(FakeOptions(test.behaviour));
    ASSERT_TRUE(process.Start()) << process.error();
    EXPECT_FALSE(process.Call(Command("create_browser")));
    EXPECT_THAT(process.error(), HasSubstr(test.error));
  }
}

TEST(SubProcessTest, ProcessThatDoesNotExitIsKilled) {
  SubProcess process(FakeOptions("stay"));
  ASSERT_TRUE(process.Start()) << process.error();
  // The first Wait gives up after 500 ms, kills the process and returns nothing. The second one
  // then reports the death by SIGKILL.
  EXPECT_FALSE(process.Wait());
  EXPECT_THAT(process.error(),
              HasSubstr("did not exit within 500 ms; killed it"));
  std::optional<ExitStatus> status = process.Wait();
  ASSERT_TRUE(status) << process.error();
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(SIGKILL, status->signal_number);
}

TEST(SubProcessTest, SendingToAnEndedProcessFails) {
  SubProcess process(FakeOptions("crash"));
  ASSERT_TRUE(process.Start()) << process.error();
  // This first call is what makes the fake crash, so its failure is expected.
  EXPECT_FALSE(process.Call(Command("create_browser")));
  // The process is gone: the write meets a closed pipe instead of SIGPIPE.
  EXPECT_FALSE(process.Call(Command("create_browser")));
  // SIGPIPE's default action would end the whole test program, so the broken pipe has to come back
  // as an error text.
  EXPECT_THAT(process.error(), HasSubstr("cannot send to the process"));
}

}  // namespace
}  // namespace host
