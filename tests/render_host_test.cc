// The host library and render-host against the stand-in's echo app, on the
// platform the test environment names.

#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/reader.h>

#include "base/scoped_temp_dir.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "host/files.h"
#include "host/long_text.h"
#include "host/sub_process.h"
#include "host/testing/test_environment.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kEchoApp[] = "cef_echo_app";
constexpr char kRender[] = "render";

// Builds a command addressed to browser 1, the id the create_browser command also carries, so a
// later call_native from this helper reaches the browser that was created.
Json::Value Command(const std::string& cmd) {
  Json::Value command(Json::objectValue);
  command["cmd"] = cmd;
  command["browser"] = 1;
  return command;
}

// Builds one argument as the channel writes it: "int" and 2 give {"type":"int","value":2}. A null
// value leaves the "value" member out, so "null" gives just {"type":"null"}. The tests compare
// whole JSON objects, so a "value" holding null would not be equal.
Json::Value TypedValue(const char* type, const Json::Value& value) {
  Json::Value typed(Json::objectValue);
  typed["type"] = type;
  if (!value.isNull())
    typed["value"] = value;
  return typed;
}

// Makes one shell word of any text. Between single quotes the shell expands nothing, so only the
// quote itself needs care: it closes the quoting, adds an escaped quote and opens it again, which
// turns it's into 'it'\''s'. An empty word becomes '' and still counts as an argument.
std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// How a render-host run ended and what it printed (both streams).
struct RenderHostRun {
  // Stays -1 when the run could not start or did not exit normally. A real exit code read from the
  // status is 0 to 255, so the two cannot be mixed up.
  int exit_code = -1;
  std::string output;
};

// Runs render-host with OPTIONS, the echo app and SCENARIO_PATH.
RenderHostRun RunRenderHost(const std::vector<std::string>& options,
                            const std::string& executable,
                            const std::string& scenario_path) {
  // The words go in the order options, executable, scenario path, each quoted on its own, so paths
  // and option values with spaces reach the program whole.
  std::string command = Quote(RENDER_HOST_PROGRAM);
  for (const std::string& option : options)
    command += " " + Quote(option);
  // The redirection stays outside the quotes so that the shell acts on it. popen hands over
  // standard output alone; without it, error messages would be missing from the output the tests
  // search.
  command += " " + Quote(executable) + " " + Quote(scenario_path) + " 2>&1";
  RenderHostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    // ASSERT_ macros need a function that returns void, so the failure is recorded by hand and the
    // run goes back with its code of -1.
    ADD_FAILURE() << "cannot run " << command;
    return run;
  }
  char buffer[4096];
  size_t got;
  // Reads up to the end of the output before pclose, since a child with more to say than the pipe
  // holds would otherwise block or lose its reader. Appending by count keeps zero bytes.
  while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    run.output.append(buffer, got);
  int status = pclose(pipe);
  // The status belongs to the shell that popen started, which passes on the exit code of the
  // command: a refused scenario's 2 arrives here as 2.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// render-host against the echo app, with a folder of the test's own.
class RenderHostTest : public ::testing::Test {
 protected:
  // Where render-host's `write` steps and the echo app's data folder are.
  std::vector<std::string> TargetOptions() const {
    // Under Wine the folder is found through the prefix; elsewhere it is named directly. Both ways
    // must lead to the folder app_data_ stands for, since tests prepare and read files there.
    if (environment_.is_windows())
      return {"--wine", environment_.wine_prefix()};
    return {"--app-data", app_data_.path()};
  }

  // Runs scenario text by way of a file. The file name is fixed because error messages quote it,
  // as in "test.scenario:4:", and a second Run in the same test uses the same path again.
  RenderHostRun Run(const std::string& scenario,
                    std::vector<std::string> options = {},
                    const char* executable = kEchoApp) {
    const std::string path = scenarios_.path().string() + "/test.scenario";
    // Not an ASSERT_, as the method returns a value; a failed write is reported and the run goes
    // on.
    EXPECT_TRUE(host::WriteFile(path, scenario));
    return RunPath(path, options, executable);
  }

  // Runs a scenario file that already exists. The options are taken by value, so the target's
  // options can be appended without touching the caller's list.
  RenderHostRun RunPath(const std::string& path,
                        std::vector<std::string> options = {},
                        const char* executable = kEchoApp) {
    std::vector<std::string> target = TargetOptions();
    options.insert(options.end(), target.begin(), target.end());
    return RunRenderHost(options, environment_.ExecutablePath(executable),
                         path);
  }

  // The environment is shared by the tests, while the two folders below belong to the fixture
  // object, which gtest makes anew for each test.
  const host::TestEnvironment& environment_ = host::TestEnvironment::Get();
  host::ScopedAppDataFolder app_data_;
  vorel::ScopedTempDir scenarios_;
};

TEST_F(RenderHostTest, EchoScenarioPasses) {
  // The macro has to be a string literal, because the path is joined to it by the compiler.
  RenderHostRun run = RunPath(RENDER_SOURCE_DIR "/examples/echo.scenario");
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output, HasSubstr("] start renderer\n"
                                    "    ready: renderer\n"));
  EXPECT_THAT(run.output,
              HasSubstr("    message EchoArgs(\"a\", 2) from browser 1 to the "
                        "browser process\n"
                        "    handled: true\n"
                        "    retval: true\n"));
  EXPECT_THAT(run.output, HasSubstr("    ended: exit code 3\n"));
  // A code of -1 is seen modulo 256, which is 255; the output names both readings.
  EXPECT_THAT(run.output, HasSubstr("    ended: exit code 255 (-1)\n"));
  EXPECT_THAT(run.output, HasSubstr("\npassed: "));
  EXPECT_THAT(run.output, Not(HasSubstr("FAILED")));
}

TEST_F(RenderHostTest, JsonLinesCarryTheSameEvents) {
  RenderHostRun run =
      Run("start renderer\n"
          "create browser\n"
          "call send \"a\" 2\n"
          "exit 3\n",
          {"--json"});
  EXPECT_EQ(0, run.exit_code) << run.output;

  std::vector<Json::Value> events;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value event;
    std::string errors;
    // A line that is not JSON fails here. As both streams are read together, this also covers
    // anything printed to the error stream in JSON mode.
    ASSERT_TRUE(
        reader->parse(line.data(), line.data() + line.size(), &event, &errors))
        << line;
    events.push_back(event);
  }
  // Fatal, because events.back() at the end of the test is undefined on an empty vector.
  ASSERT_FALSE(events.empty());

  // The arguments as the events must carry them: with their types, so "a" and 2 from the scenario
  // line become a string and an int.
  Json::Value args(Json::arrayValue);
  args.append(TypedValue("string", "a"));
  args.append(TypedValue("int", 2));
  // The checks in the loop run only for events that have the member. Without these flags, output
  // with no message or no exit at all would pass.
  bool message_seen = false;
  bool exit_seen = false;
  for (const Json::Value& event : events) {
    if (event.isMember("message")) {
      message_seen = true;
      EXPECT_EQ(3, event["line"].asInt());
      EXPECT_EQ("EchoArgs", event["message"]["name"].asString());
      EXPECT_EQ(args, event["message"]["args"]);
      EXPECT_TRUE(event["message"]["delivered"].asBool());
    }
    if (event.isMember("exit")) {
      exit_seen = true;
      EXPECT_EQ(4, event["line"].asInt());
      EXPECT_EQ(3, event["exit"]["code"].asInt());
    }
  }
  EXPECT_TRUE(message_seen) << run.output;
  EXPECT_TRUE(exit_seen) << run.output;
  // The verdict is the last event, after those of the steps.
  EXPECT_TRUE(events.back()["passed"].asBool());
}

TEST_F(RenderHostTest, FailuresEndTheRun) {
  const struct {
    const char* label;
    const char* scenario;
    // 1 when a step failed while running, 2 when the scenario was refused before its first step.
    int exit_code;
    const char* output;
  } kCases[] = {
      // A check that does not hold stops the run; the process is ended.
      {"check",
       "start renderer\ncreate browser\ncall echo\n"
       "expect result \"no\"\ncall echo\n",
       1,
       "[4] expect result \"no\"\n"
       "    FAILED: the result is \"echo()\", not \"no\"\n"
       "    end of scenario: input closed\n"
       "    ended: exit code 0\n\n"
       "failed after 4 steps\n"},
      // An error answer nobody expected.
      {"error answer",
       "start renderer\ncreate browser\ndestroy browser\n"
       "call echo\n",
       1, "    FAILED: the command failed\n"},
      // The exit code differs from the one expected.
      {"exit code", "start renderer\nexit 4\nexpect exit 5\n", 1,
       "    FAILED: it ended with exit code 4, not exit code 5\n"},
      // A line that is no step: nothing runs.
      {"bad line", "start renderer\n\n# comment\nfly away\n", 2,
       "test.scenario:4: unknown step 'fly'\n"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.label);
    RenderHostRun run = Run(test.scenario);
    EXPECT_EQ(test.exit_code, run.exit_code) << run.output;
    EXPECT_THAT(run.output, HasSubstr(test.output));
  }
}

// Input that is refused before a step runs: exit code 2 and a message naming the cause. The one
// case that gets as far as running, the long command line under Wine, ends with 1 instead.
TEST_F(RenderHostTest, RefusesBadInput) {
  const std::string folder = scenarios_.path().string();
  ASSERT_TRUE(host::WriteFile(folder + "/empty.scenario", ""));
  // Comments and blank lines alone count as no steps, the same as a file of no bytes.
  ASSERT_TRUE(host::WriteFile(folder + "/comments.scenario", "# a\n\n# b\n"));
  ASSERT_TRUE(host::WriteFile(folder + "/start.scenario", "start renderer\n"));
  // Two levels up from the application-data folder, so the path leaves it. The step is refused by
  // its line number, as an unknown step is.
  ASSERT_TRUE(
      host::WriteFile(folder + "/climbs.scenario", "write ../../x {}\n"));
  // Shared by four cases. inf and 1e16 lie above the range, 0.0001 seconds is a tenth of a
  // millisecond and lies below it, and nan is in no range, since every ordered comparison with it
  // is false.
  const std::string kTimeout =
      "--timeout takes a number of seconds from 0.001 to 1000000";
  struct Case {
    const char* label;
    std::vector<std::string> options;
    std::string scenario;
    std::string output;
    // Cases that name no code expect a refusal.
    int exit_code = 2;
  };
  // A vector and not an array, because the Wine case is added at run time.
  std::vector<Case> cases = {
      {"a folder",
       {},
       folder,
       "cannot read " + folder + ": not a readable file"},
      {"no such file", {}, folder + "/none", "not a readable file"},
      {"an empty file", {}, folder + "/empty.scenario", "has no steps"},
      {"comments only", {}, folder + "/comments.scenario", "has no steps"},
      {"infinite timeout",
       {"--timeout", "inf"},
       folder + "/start.scenario",
       kTimeout},
      // Past what the clock holds: it would wrap to a wait in the past.
      {"huge timeout",
       {"--timeout", "1e16"},
       folder + "/start.scenario",
       kTimeout},
      {"no timeout",
       {"--timeout", "nan"},
       folder + "/start.scenario",
       kTimeout},
      {"a timeout of 0 ms",
       {"--timeout", "0.0001"},
       folder + "/start.scenario",
       kTimeout},
      {"a write outside the folder",
       {},
       folder + "/climbs.scenario",
       "climbs.scenario:1: write's path must lie inside the application-data "
       "folder: ../../x"},
  };
  // Wine starts no Windows program with a longer command line.
  if (environment_.is_windows()) {
    // Windows takes at most 32767 characters in a command line. 40000 letters plus the program
    // path and the switch come to forty thousand and some, and as the path's length varies, the
    // expected message stops after the digits "40".
    ASSERT_TRUE(host::WriteFile(
        folder + "/long.scenario",
        "start renderer --x=" + std::string(40000, 'a') + "\n"));
    cases.push_back({"a command line Wine cannot carry",
                     {},
                     folder + "/long.scenario",
                     "FAILED: the command line is 40",
                     1});
  }
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    // RunPath and not Run, since the cases name files of their own, a folder and a path that does
    // not exist.
    RenderHostRun run = RunPath(test.scenario, test.options);
    EXPECT_EQ(test.exit_code, run.exit_code) << run.output;
    EXPECT_THAT(run.output, HasSubstr(test.output));
    EXPECT_THAT(run.output, Not(HasSubstr("passed:")));
  }
}

TEST_F(RenderHostTest, ExecutableThatCannotStart) {
  const std::string path = scenarios_.path().string() + "/start.scenario";
  ASSERT_TRUE(host::WriteFile(path, "start renderer\n"));
  // Calls RunRenderHost directly, because RunPath would look the executable up in the test
  // environment and this path must be passed on as it stands.
  RenderHostRun run =
      RunRenderHost(TargetOptions(), "/nonexistent/render", path);
  // The scenario itself is valid, so this is a failed step with code 1, not a refusal with code 2.
  EXPECT_EQ(1, run.exit_code) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("[1] start renderer\n"
                        "    FAILED: cannot start /nonexistent/render: No such "
                        "file or directory\n"));
}

TEST_F(RenderHostTest, WriteGoesToTheProcessesDataFolder) {
  // Starts without the folder, so the file read below can only come from this run, and the step
  // has to create the folder too.
  ASSERT_TRUE(app_data_.Remove("host_test"));
  RenderHostRun run = Run("write host_test/data.txt {\"k\": \"v w\"}\n");
  EXPECT_EQ(0, run.exit_code) << run.output;
  std::ifstream file(app_data_.path() + "/host_test/data.txt");
  std::stringstream contents;
  contents << file.rdbuf();
  // The step writes the rest of its line after the path, inner space included and without the line
  // end: 12 bytes, the number the output shows.
  EXPECT_EQ("{\"k\": \"v w\"}", contents.str());
  // What is written is not shown.
  EXPECT_THAT(run.output, HasSubstr("[1] write host_test/data.txt (12 bytes)"));
  EXPECT_THAT(run.output, Not(HasSubstr("v w")));
  EXPECT_TRUE(app_data_.Remove("host_test"));
}

TEST_F(RenderHostTest, SecretLookupResultsAreNotShown) {
  if (environment_.is_windows())
    GTEST_SKIP() << "render_standin.exe (render on the CEF stand-in) has no "
                    "script engine; with real V8 in windows-x64, what page "
                    "script got from the data file is kept out of the "
                    "output in RealCefTest.SecretsNeverLeaveTheBrowserProcess";
  // The script joins its text from pieces, so "abcdef" does not occur in the script step itself.
  // Finding it in the output would mean that the result, or the check that spells it out, had been
  // shown. The joined text is 9 + 6 = 15 bytes long.
  RenderHostRun run =
      Run("start renderer\ncreate browser\n"
          "script Echo.identity('getToken:' + 'abc' + 'def')\n"
          "expect result \"getToken:abcdef\"\n");
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output, HasSubstr("    result: text of 15 bytes (not shown)\n"
                                    "\n[4] expect result (not shown)\n"
                                    "    as expected\n"));
  EXPECT_THAT(run.output, Not(HasSubstr("abcdef")));

  // What is not text is shown, and so is its check.
  run =
      Run("start renderer\ncreate browser\n"
          "script Echo.identity('getToken:abc').length\n"
          "expect result 12\n");
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output, HasSubstr("    result: 12\n"
                                    "\n[4] expect result 12\n"
                                    "    as expected\n"));
}

// Whatever prints a secret of the data file, render-host shows a marker in
// its place: results, message arguments, exceptions, the steps themselves,
// text and JSON lines alike.
TEST_F(RenderHostTest, DataFileSecretsAreHiddenWhereverTheyAppear) {
  // The file spells the last character of auth as a JSON escape and the token holds an escaped
  // quote. The real values are au-7Qé and to"k-9, so hiding has to work on the decoded values, not
  // on the bytes of the file.
  ASSERT_TRUE(app_data_.WriteDataFile(
      "{\"auth\":\"au-7Q\\u00e9\",\"token\":\"to\\\"k-9\"}"));
  // Here é is written as itself, unlike in the data file, while the quote stays escaped. The steps
  // send the secrets through a result, a message, its check and an exception, and each check must
  // still hold although the output shows markers.
  const std::string scenario =
      "start renderer\n"
      "create browser\n"
      "call echo \"au-7Q\u00e9\"\n"
      "call send \"x to\\\"k-9 y\"\n"
      "expect message EchoArgs \"x to\\\"k-9 y\"\n"
      "call fail \"au-7Q\u00e9\"\n"
      "expect exception echo failure: au-7Q\u00e9\n"
      "exit 0\n";
  for (bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    RenderHostRun run = Run(scenario, json ? std::vector<std::string>{"--json"}
                                           : std::vector<std::string>{});
    EXPECT_EQ(0, run.exit_code) << run.output;
    // These fragments hold neither the é nor the quote, so they would be found however the output
    // escapes the rest of a secret.
    EXPECT_THAT(run.output, Not(HasSubstr("au-7Q")));
    EXPECT_THAT(run.output, Not(HasSubstr("k-9")));
    // The marker names the member of the data file whose value it replaces.
    EXPECT_THAT(run.output, HasSubstr("echo(string:<auth hidden>)"));
    EXPECT_THAT(run.output, HasSubstr("x <token hidden> y"));
    EXPECT_THAT(run.output, HasSubstr("echo failure: <auth hidden>"));
  }
}

// A long text is shown by its start, its length and its digest, all of the
// text with its secrets hidden (one of them across the cut); JSON lines carry
// it whole.
TEST_F(RenderHostTest, LongTextsAreShownByTheirStartLengthAndDigest) {
  ASSERT_TRUE(app_data_.WriteDataFile(R"({"auth":"au-7Q"})"));
  // The second secret takes up bytes 77 to 81 (50 + 5 + 22 = 77 come before it), so a cut after 80
  // bytes would split it and leave a piece that no longer matches.
  const std::string sent = std::string(50, 'a') + "au-7Q" +
                           std::string(22, 'b') + "au-7Q" +
                           std::string(3000, 'c');
  // The same text after hiding. Each marker is 13 bytes, so it is 50 + 13 + 22 + 13 + 3000 = 3098
  // bytes long.
  const std::string shown = std::string(50, 'a') + "<auth hidden>" +
                            std::string(22, 'b') + "<auth hidden>" +
                            std::string(3000, 'c');
  const std::string scenario =
      "start renderer\n"
      "create browser\n"
      "call send \"" +
      sent +
      "\"\n"
      "exit 0\n";
  RenderHostRun run = Run(scenario);
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("au-7")));
  // The start, length and digest are all taken from the hidden text. Its first 80 bytes are the 50
  // a's, the first marker and 17 b's, and the length given is 3098, not the 3082 bytes that were
  // sent.
  EXPECT_THAT(
      run.output,
      HasSubstr("    message EchoArgs(\"" + shown.substr(0, 80) + "\"... (" +
                std::to_string(shown.size()) + " bytes, SHA-256 " +
                host::Sha256Hex(shown) + ")) from browser 1"));
  // Looks at the whole output, so the call step, which holds the long text too, may not print it
  // in full either.
  EXPECT_THAT(run.output, Not(HasSubstr(std::string(100, 'c'))));

  run = Run(scenario, {"--json"});
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("au-7")));
  // JSON lines are not shortened, but the secrets are hidden there as well.
  EXPECT_THAT(run.output, HasSubstr("\"value\":\"" + shown + "\""));
}

// A scenario line that is no step is quoted without the secrets of the data
// file in place or written before it.
TEST_F(RenderHostTest, ScenarioErrorsHideTheSecrets) {
  // Puts only auth in place. The token comes from the scenario's own write step, which gives the
  // two cases their two sources.
  ASSERT_TRUE(app_data_.WriteDataFile(R"({"auth":"au-7Q"})"));
  const struct {
    const char* word;
    const char* shown;
  } kCases[] = {
      {"au-7Q", "<auth hidden>"},
      {"to-9k", "<token hidden>"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.word);
    RenderHostRun run =
        Run("write other/_db_cef_data.dat {\"token\":\"to-9k\"}\n"
            "start renderer\ncreate browser\ncall f " +
            std::string(test.word) + "\n");
    EXPECT_EQ(2, run.exit_code) << run.output;
    EXPECT_THAT(run.output, HasSubstr(std::string("test.scenario:4: not a "
                                                  "value: ") +
                                      test.shown));
    EXPECT_THAT(run.output, Not(HasSubstr(test.word)));
  }
}

// The demo scenarios print no secret, and the secrets page script passes on
// in ways no step names.
TEST_F(RenderHostTest, BridgeScenariosHideTheSecrets) {
  std::string scenario =
      std::string(RENDER_SOURCE_DIR) +
      (environment_.is_windows() ? "/examples/bridge_windows.scenario"
                                 : "/examples/bridge.scenario");
  // Runs render itself in place of the echo app, as the bridge functions belong to it.
  RenderHostRun run = RunPath(scenario, {}, kRender);
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("demo-auth-0000")));
  EXPECT_THAT(run.output, Not(HasSubstr("demo-token-0000")));

  if (!environment_.is_windows()) {
    // Three ways out for a secret: as an argument of a message, as the text of an exception and as
    // a result. The last script puts the name getAuth together from pieces, so only the value
    // itself can give the secret away.
    run =
        Run("write Tallowbrook/_db_cef_data.dat "
            "{\"auth\":\"a-51\",\"token\":\"t-62\"}\n"
            "start renderer\n"
            "create browser\n"
            "script QelCefWebFunction(WinNativeBridge.getAuth())\n"
            "script throw new Error(WinNativeBridge.getToken())\n"
            "script var a = WinNativeBridge['get'+'Au'+'th']; a()\n",
            {}, kRender);
    EXPECT_EQ(0, run.exit_code) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("a-51")));
    EXPECT_THAT(run.output, Not(HasSubstr("t-62")));
    EXPECT_THAT(run.output,
                HasSubstr("message JsCallback(\"QelCefWebFunction\", "
                          "\"<auth hidden>\")"));
    EXPECT_THAT(run.output, HasSubstr("Uncaught Error: <token hidden>"));
    EXPECT_THAT(run.output, HasSubstr("result: \"<auth hidden>\""));
  }
  // Clears away what the scenarios wrote, and fails if that cannot be done.
  EXPECT_TRUE(app_data_.RemoveDataFolder());
}

// A page may send any text: U+0000 crosses the channel escaped, both ways.
TEST_F(RenderHostTest, ARelayCarriesAZeroCharacter) {
  std::string scenario =
      "start renderer\n"
      "create browser\n"
      "call QelCefWebFunction \"a\\u0000b\"\n"
      "expect message JsCallback \"QelCefWebFunction\" \"a\\u0000b\"\n";
  if (!environment_.is_windows()) {
    scenario +=
        "script QelCefWebFunction('x\\0y')\n"
        "expect message JsCallback \"QelCefWebFunction\" \"x\\u0000y\"\n";
  }
  RenderHostRun run = Run(scenario, {}, kRender);
  EXPECT_EQ(0, run.exit_code) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("    message JsCallback(\"QelCefWebFunction\", "
                        "\"a\\u0000b\") from browser 1"));
  EXPECT_THAT(run.output, Not(HasSubstr("unreadable")));
}

// The host library against a real sub-process.
class EchoAppTest : public ::testing::Test {
 protected:
  // Options to start the echo app with this test's data folder. The arguments are taken by value
  // and moved on.
  host::SubProcessOptions Options(std::vector<std::string> arguments) {
    return environment_.OptionsFor(kEchoApp, std::move(arguments),
                                   app_data_.path());
  }

  const host::TestEnvironment& environment_ = host::TestEnvironment::Get();
  host::ScopedAppDataFolder app_data_;
};

TEST_F(EchoAppTest, ExitCodesReachTheHost) {
  // The renderer flag also says whether Start must succeed. With send_exit the code goes out as a
  // command; without it Wait collects the end of the process.
  const struct {
    const char* label;
    bool renderer;
    bool send_exit;
    int code;
  } kCases[] = {
      // Without a process type CefExecuteProcess returns -1 at once.
      {"no type", false, false, -1},
      {"exit 3", true, true, 3},
      // Seen modulo 256: 255.
      {"exit -1", true, true, -1},
      // The end of input ends the process with 0.
      {"input closed", true, false, 0},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.label);
    host::SubProcess process(
        Options(test.renderer ? std::vector<std::string>{"--type=renderer"}
                              : std::vector<std::string>{}));
    // A process without a type ends at once, so Start has to return false; that is the expected
    // outcome here, and the status is still collected below.
    ASSERT_EQ(test.renderer, process.Start()) << process.error();
    std::optional<host::ExitStatus> status =
        test.send_exit ? process.Exit(test.code) : process.Wait();
    ASSERT_TRUE(status) << process.error();
    // The comparison allows for the modulo, so -1 matches a process that its parent saw end with
    // 255.
    EXPECT_TRUE(status->ExitedWith(test.code)) << status->ToString();
  }
}

TEST_F(EchoAppTest, MessagesCarryTypedArguments) {
  host::SubProcess process(Options({"--type=renderer"}));
  ASSERT_TRUE(process.Start()) << process.error();
  EXPECT_EQ("renderer", process.process_type());
  // The browser has to exist before call_native can name it.
  ASSERT_TRUE(process.Call(Command("create_browser"))) << process.error();

  Json::Value args(Json::arrayValue);
  // One argument of each type follows. This one has characters of two and three UTF-8 bytes, to
  // show that text beyond ASCII comes back unchanged.
  args.append(TypedValue("string", "caf\u00e9 \u4e2d"));
  args.append(TypedValue("int", -2));
  args.append(TypedValue("double", 2.5));
  args.append(TypedValue("bool", true));
  args.append(TypedValue("null", Json::Value()));
  Json::Value call = Command("call_native");
  call["name"] = "send";
  call["args"] = args;
  std::optional<Json::Value> answer = process.Call(call);
  // Two separate failures: no answer at all means that the exchange broke down, while an answer
  // without "ok" means that the command was refused.
  ASSERT_TRUE(answer) << process.error();
  EXPECT_TRUE((*answer)["ok"].asBool()) << (*answer)["error"].asString();

  std::vector<host::ProcessMessage> messages = process.TakeMessages();
  // Fatal, because the lines below read the first message.
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ("EchoArgs", messages[0].name);
  EXPECT_EQ(1, messages[0].browser);
  EXPECT_EQ("browser", messages[0].target);
  // Compares types as well as values, so an int that came back as a double would fail.
  EXPECT_EQ(args, messages[0].args);
  EXPECT_TRUE(messages[0].delivered);

  std::optional<host::ExitStatus> status = process.Exit(0);
  ASSERT_TRUE(status) << process.error();
  EXPECT_TRUE(status->ExitedWith(0));
}

}  // namespace
