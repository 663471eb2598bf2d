// The bridge in real Chromium: CEF 3.2454's libcef.dll under 64-bit Wine,
// our windowless browser process (host/cef_browser), render.exe as every
// sub-process CEF starts. Each case is one run of the browser process that
// serves several checks; a run that Wine itself kills is run once more (and
// says so), and a crash inside CEF's shutdown after every check is counted
// apart instead of failing the case.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <json/value.h>

#include "host/files.h"
#include "host/loopback_http_server.h"
#include "host/sub_process.h"
#include "host/testing/test_environment.h"
#include "host/wine_paths.h"
#include "standin/channel/json_line.h"
#include "standin/channel/typed_value.h"
#include "tests/tools/scoped_temp_dir.h"

namespace {

constexpr char kDataFile[] = "Tallowbrook/_db_cef_data.dat";
// The browser process's exit code when its watchdog ended a cef_shutdown
// that did not return.
constexpr int kShutdownHungExitCode = 99;
constexpr char kAuth[] = "auth-in-real-cef";
constexpr char kToken[] = "token-in-real-cef";

using cef_channel::Typed;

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

// A process message as the cases name it: its name and its arguments.
struct Message {
  std::string name;
  Json::Value args;
  bool operator==(const Message& other) const {
    return name == other.name && args == other.args;
  }
};

std::ostream& operator<<(std::ostream& out, const Message& message) {
  return out << message.name << message.args.toStyledString();
}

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

// Holds back the first renderer of a run at its very start: stops the Wine
// process whose command line runs render.exe of this build as a renderer as
// soon as it appears, and lets it go on DELAY later.
class RendererStartDelayer {
 public:
  explicit RendererStartDelayer(std::chrono::milliseconds delay)
      : delay_(delay),
        executable_(
            host::WindowsPathUnderWine(host::TestEnvironment::Get()
                                           .OptionsFor("cef_browser", {}, "")
                                           .executable)) {
    executable_.replace(executable_.rfind('\\') + 1, std::string::npos,
                        "render.exe");
    for (int pid : Pids())
      seen_.insert(pid);
    thread_ = std::thread([this] { Watch(); });
  }
  RendererStartDelayer(const RendererStartDelayer&) = delete;
  RendererStartDelayer& operator=(const RendererStartDelayer&) = delete;
  ~RendererStartDelayer() {
    stop_ = true;
    thread_.join();
  }

  // Whether a renderer was held back.
  bool delayed() const { return delayed_; }

 private:
  static std::vector<int> Pids() {
    std::vector<int> pids;
    if (DIR* proc = opendir("/proc")) {
      while (dirent* entry = readdir(proc)) {
        if (int pid = atoi(entry->d_name))
          pids.push_back(pid);
      }
      closedir(proc);
    }
    return pids;
  }

  // The start of PID's command line; empty once it has gone.
  static std::string CommandLineOf(int pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/cmdline";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return "";
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    close(fd);
    return got > 0 ? std::string(buffer, got) : "";
  }

  bool IsRenderer(int pid) const {
    const std::string command_line = CommandLineOf(pid);
    return command_line.find(executable_) != std::string::npos &&
           command_line.find("--type=renderer") != std::string::npos;
  }

  void Watch() {
    while (!stop_ && !delayed_) {
      for (int pid : Pids()) {
        // A new process runs this build's program until it replaces it.
        if (seen_.count(pid) || !IsRenderer(pid))
          continue;
        seen_.insert(pid);
        kill(pid, SIGSTOP);
        delayed_ = true;
        std::this_thread::sleep_for(delay_);
        kill(pid, SIGCONT);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }

  const std::chrono::milliseconds delay_;
  std::string executable_;
  std::set<int> seen_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> delayed_{false};
  std::thread thread_;
};

// One run of the browser process.
class BrowserRun {
 public:
  explicit BrowserRun(const std::vector<std::string>& switches) {
    host::SubProcessOptions options = host::TestEnvironment::Get().OptionsFor(
        "cef_browser", switches, app_data_.path());
    options.timeout = std::chrono::seconds(30);
    process_ = std::make_unique<host::SubProcess>(options);
  }

  host::ScopedAppDataFolder& app_data() { return app_data_; }

  bool Start() {
    started_ = process_->Start();
    EXPECT_TRUE(started_) << process_->error();
    return started_;
  }

  // COMMAND's answer, whatever it is; null when none came.
  Json::Value Answer(Json::Value command) {
    std::optional<Json::Value> answer = process_->Call(std::move(command));
    Collect();
    if (!answer) {
      ADD_FAILURE() << process_->error();
      return Json::Value();
    }
    return *answer;
  }

  // COMMAND's answer, which must be ok; null when it is not.
  Json::Value Call(Json::Value command) {
    std::optional<Json::Value> answer = process_->Call(std::move(command));
    Collect();
    if (!answer) {
      ADD_FAILURE() << process_->error();
      return Json::Value();
    }
    EXPECT_TRUE((*answer)["ok"].asBool()) << answer->toStyledString();
    return *answer;
  }

  // The first answer after LINES (one or more commands, each with its
  // "\n" but the last) were sent at once.
  Json::Value CallRaw(const std::string& lines) {
    std::optional<Json::Value> answer = process_->CallRaw(lines);
    Collect();
    if (!answer) {
      ADD_FAILURE() << process_->error();
      return Json::Value();
    }
    return *answer;
  }

  void CreateBrowser(int number, const std::string& url) {
    Json::Value command;
    command["cmd"] = "create_browser";
    command["browser"] = number;
    command["url"] = url;
    Call(command);
  }

  void Navigate(int number, const std::string& url) {
    Json::Value command;
    command["cmd"] = "navigate";
    command["browser"] = number;
    command["url"] = url;
    Call(command);
  }

  // CODE's result in browser NUMBER's main frame, or {"exception": TEXT}.
  Json::Value Script(const std::string& code, int number = 1) {
    Json::Value command;
    command["cmd"] = "run_script";
    command["browser"] = number;
    command["code"] = code;
    Json::Value answer = Call(command);
    if (answer.isMember("exception")) {
      Json::Value exception;
      exception["exception"] = answer["exception"];
      return exception;
    }
    return answer["result"];
  }

  // The messages since the last call, from browser NUMBER.
  std::vector<Message> Messages(int number = 1) {
    std::vector<Message> messages;
    for (const host::ProcessMessage& message : messages_) {
      EXPECT_EQ(message.browser, number) << message.name;
      EXPECT_EQ(message.target, "browser");
      messages.push_back({message.name, message.args});
    }
    messages_.clear();
    return messages;
  }

  const std::vector<host::ChildProcess>& children() const { return children_; }
  const std::vector<host::Popup>& popups() const { return popups_; }

  // Ends the run with exit 0: the process must end cleanly, or else inside
  // CEF's shutdown (reported and counted) or by Wine's own death.
  void End() {
    if (!started_)
      return;
    started_ = false;
    std::optional<host::ExitStatus> status = process_->Exit(0);
    Collect();
    if (!status) {
      ADD_FAILURE() << process_->error() << "\nCEF's shutdown "
                    << (process_->shutdown_finished() ? "had finished"
                        : process_->shutdown_began()  ? "had begun"
                                                      : "had not begun");
      return;
    }
    if (!status->exited) {
      wine_died_ = status->ToString();
      return;
    }
    if (status->ExitedWith(0)) {
      EXPECT_TRUE(process_->shutdown_finished());
      return;
    }
    if (process_->shutdown_began() && !process_->shutdown_finished()) {
      shutdown_crashed_ = true;
      CountShutdownCrash(status->ToString() +
                         (status->ExitedWith(kShutdownHungExitCode)
                              ? " (cef_shutdown did not return in 10 s)"
                              : ""));
      return;
    }
    ADD_FAILURE() << "the browser process ended with " << status->ToString()
                  << "\n"
                  << process_->error_output();
  }

  // Whether the process ended inside CEF's shutdown, after every check.
  bool shutdown_crashed() const { return shutdown_crashed_; }

  // Why Wine itself ended the process; empty when it did not.
  const std::string& wine_died() const { return wine_died_; }

 private:
  void Collect() {
    for (host::ProcessMessage& message : process_->TakeMessages())
      messages_.push_back(std::move(message));
    for (host::ChildProcess& child : process_->TakeChildProcesses())
      children_.push_back(std::move(child));
    for (const host::Popup& popup : process_->TakePopups())
      popups_.push_back(popup);
  }

  static void CountShutdownCrash(const std::string& status) {
    const testing::TestInfo* test =
        testing::UnitTest::GetInstance()->current_test_info();
    const std::string line = std::string(test->test_suite_name()) + "." +
                             test->name() + ": " + status;
    printf(
        "[ CEF SHUTDOWN CRASH ] every check had passed; the browser process"
        " then ended inside cef_shutdown: %s\n",
        line.c_str());
    if (const char* log = getenv("RENDER_HOST_CEF_CRASH_LOG"))
      std::ofstream(log, std::ios::app) << line << "\n";
  }

  host::ScopedAppDataFolder app_data_;
  std::unique_ptr<host::SubProcess> process_;
  bool started_ = false;
  std::vector<host::ProcessMessage> messages_;
  std::vector<host::ChildProcess> children_;
  std::vector<host::Popup> popups_;
  std::string wine_died_;
  bool shutdown_crashed_ = false;
};

// Runs BODY against a fresh browser process started with SWITCHES, after
// PREPARE set up its data file. A run that Wine itself killed is run once
// more, and only the second run's failures count; every other failure of
// the first run stands.
void RunRealCef(const std::vector<std::string>& switches,
                const std::function<void(BrowserRun&)>& body) {
  for (int attempt = 1;; ++attempt) {
    testing::TestPartResultArray results;
    std::string wine_died;
    {
      testing::ScopedFakeTestPartResultReporter intercept(
          testing::ScopedFakeTestPartResultReporter::
              INTERCEPT_ONLY_CURRENT_THREAD,
          &results);
      BrowserRun run(switches);
      if (!run.app_data().path().empty()) {
        run.app_data().Remove("Tallowbrook");
        run.app_data().WriteFile(kDataFile, std::string("{\"auth\":\"") +
                                                kAuth + "\",\"token\":\"" +
                                                kToken + "\"}");
        if (run.Start())
          body(run);
        run.End();
      }
      wine_died = run.wine_died();
    }
    if (!wine_died.empty() && attempt == 1) {
      printf(
          "[ WINE DIED ] Wine itself ended the browser process (%s): the"
          " case runs once more\n",
          wine_died.c_str());
      continue;
    }
    if (!wine_died.empty())
      ADD_FAILURE() << "Wine itself ended the browser process twice: "
                    << wine_died;
    for (int i = 0; i < results.size(); ++i) {
      const testing::TestPartResult& result = results.GetTestPartResult(i);
      if (result.failed()) {
        GTEST_MESSAGE_AT_(result.file_name() ? result.file_name() : "",
                          result.line_number(), result.message(),
                          result.type());
      }
    }
    return;
  }
}

const char kFormPage[] =
    "<input id=name><div id=note contenteditable>a note</div>"
    "<button id=send>send</button><p>text</p>";

TEST(RealCefTest, PageSurface) {
  RunRealCef({}, [](BrowserRun& run) {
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
  RunRealCef({}, [](BrowserRun& run) {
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
    run.app_data().WriteFile(kDataFile, "{\"token\":\"tok\xff-en\"}");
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
    run.app_data().WriteFile(kDataFile, "{\"token\":\"tok\xe0\x80\xaf-en\"}");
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
  RunRealCef({}, [](BrowserRun& run) {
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
  RunRealCef({}, [](BrowserRun& run) {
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
  RunRealCef({}, [](BrowserRun& run) {
    run.CreateBrowser(1, Page("<p>a page</p>"));
    run.Script("document.body.style.background = 'rgb(255, 0, 0)'");
    test_tools::ScopedTempDir dir;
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
  RunRealCef({}, [](BrowserRun& run) {
    run.CreateBrowser(1, Page("<p>a page</p>"));
    test_tools::ScopedTempDir dir;
    const std::string paths[] = {dir.path().string() + "/first.bgra",
                                 dir.path().string() + "/second.bgra"};
    std::string lines;
    for (int i = 0; i < 2; ++i) {
      Json::Value command;
      command["cmd"] = "screenshot";
      command["id"] = 900 + i;
      command["browser"] = 1;
      command["path"] = host::WindowsPathUnderWine(paths[i]);
      lines += (i ? "\n" : "") + cef_channel::CompactJson(command);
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
  RunRealCef({}, [](BrowserRun& run) {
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
  RunRealCef({}, [](BrowserRun& run) {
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
  RunRealCef({}, [](BrowserRun& run) {
    run.CreateBrowser(1, "about:blank");
    EXPECT_EQ(run.Script(std::string("WinNativeBridge.getAuth() === '") +
                         kAuth + "'"),
              Bool(true));
    run.app_data().WriteFile(kDataFile,
                             R"({"auth":"rewritten-auth","token":"t2"})");
    EXPECT_EQ(run.Script("WinNativeBridge.getAuth() === 'rewritten-auth' && "
                         "WinNativeBridge.getToken() === 't2'"),
              Bool(true));
    run.app_data().Remove("Tallowbrook");
    EXPECT_EQ(run.Script("WinNativeBridge.getAuth() === '' && "
                         "WinNativeBridge.getToken() === ''"),
              Bool(true));
    // "令牌-é-😀" as UTF-8 in the file, UTF-16 in the page.
    run.app_data().WriteFile(
        kDataFile,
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
  RunRealCef({}, [](BrowserRun& run) {
    run.CreateBrowser(1, Page("<p>opener</p>"));
    EXPECT_EQ(run.Script("window.open('" + Page("<p>popup</p>") +
                         "', 'popup') !== null"),
              Bool(true));
    // Reported once CEF has made it.
    for (int i = 0; i < 100 && run.popups().empty(); ++i)
      run.Script("1");
    ASSERT_EQ(run.popups().size(), 1u);
    const int popup = run.popups()[0].browser;
    EXPECT_EQ(run.popups()[0].opener, 1);
    EXPECT_NE(popup, 1);
    EXPECT_EQ(run.Script("document.body.textContent"), Text("opener"));
    Json::Value text;
    for (int i = 0; i < 100 && text != Text("popup"); ++i)
      text =
          run.Script("document.body ? document.body.textContent : ''", popup);
    EXPECT_EQ(text, Text("popup"));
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
  RunRealCef({}, [](BrowserRun& run) {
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
  RunRealCef({}, [](BrowserRun& run) {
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
      const Json::Value result = run.Script(c.code);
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
    RunRealCef(switches, [&c](BrowserRun& run) {
      std::optional<RendererStartDelayer> delayer;
      if (c.delayed)
        delayer.emplace(std::chrono::milliseconds(1500));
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

// Two loopback origins: the application's and another one.
class TwoOrigins {
 public:
  TwoOrigins() {
    std::string error;
    started_ = app_.Start(&error) && other_.Start(&error);
    EXPECT_TRUE(started_) << error;
    for (host::LoopbackHttpServer* server : {&app_, &other_}) {
      server->SetPage("/frame.html", std::string("<p>frame</p><script>") +
                                         kReportScript + "</script>");
      server->SetPage("/blank.html", "<p>blank</p>");
    }
  }

  bool started() const { return started_; }
  host::LoopbackHttpServer& app() { return app_; }
  host::LoopbackHttpServer& other() { return other_; }

 private:
  host::LoopbackHttpServer app_;
  host::LoopbackHttpServer other_;
  bool started_ = false;
};

// CODE's result once it is EXPECTED, waiting up to 10 s for frames to load
// and report.
Json::Value WaitForScript(BrowserRun& run,
                          const std::string& code,
                          const Json::Value& expected) {
  Json::Value result;
  for (int i = 0; i < 100; ++i) {
    result = run.Script(code);
    if (result == expected)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return result;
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
    TwoOrigins origins;
    if (!origins.started())
      return;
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
    RunRealCef(switches, [&](BrowserRun& run) {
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
      EXPECT_EQ(
          WaitForScript(run, "reports.slice().sort().join(' | ')", sorted),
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
      EXPECT_EQ(
          WaitForScript(run, "reports.join(' | ')", Text(app + " " + all)),
          Text(app + " " + all));
      run.Script("reports = []; n.src = '" + other + "/frame.html'; 0");
      EXPECT_EQ(
          WaitForScript(run, "reports.join(' | ')", Text(other + " " + none)),
          Text(other + " " + none));
      run.Script("reports = []; n.src = '" + app + "/frame.html'; 0");
      EXPECT_EQ(
          WaitForScript(run, "reports.join(' | ')", Text(app + " " + all)),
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
          WaitForScript(run, "reports.join(' | ')", Text(other + " " + none)),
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

}  // namespace
