/*
 * Carries out parsed steps in order against a sub-process, reports what happens and stops at the
 * first step that fails. RunScenario drives a Runner through RunStep, then calls Finish to end a
 * process still alive. A command leaves its answer and messages in the Runner, and an ended
 * process its exit status; `expect` steps only read these. The Runner relies on the parser's
 * checks of step order and uses the process without testing that there is one.
 */
#include "host/scenario_runner.h"

#include <dirent.h>

#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "base/utf8.h"
#include "host/files.h"
#include "host/loopback_http_server.h"
#include "host/png_file.h"
#include "host/reporter.h"
#include "host/sub_process.h"
#include "host/wine_paths.h"
#include "render/store/data_file_path.h"

namespace host {

namespace {

// The sub-process's local app-data folder; empty while a Wine prefix has
// none.
std::string LocalAppDataFolder(const ScenarioOptions& options) {
  // A Wine prefix wins over app_data. The folder is looked up at each call and not kept, because
  // it may appear only once a process has run in the prefix.
  if (options.wine_prefix.empty())
    return options.app_data;
  return WineLocalAppDataFolder(options.wine_prefix);
}

// Types must match exactly: the int 3 does not equal the double 3.0.
bool SameValue(const Json::Value& actual, const Json::Value& expected) {
  if (actual["type"] != expected["type"])
    return false;
  const Json::Value& a = actual["value"];
  const Json::Value& b = expected["value"];
  // A double without a fraction may be held as a JSON integer, and JsonCpp's == tells the two
  // apart; comparing as numbers makes 3 and 3.0 equal here.
  if (expected["type"] == "double")
    return a.isNumeric() && b.isNumeric() && a.asDouble() == b.asDouble();
  return a == b;
}

// Joins the values as a reader would write them: 1 and "a" give `1, "a"`, and an empty list gives
// "".
std::string FormatValues(const Json::Value& values) {
  std::string text;
  for (const Json::Value& value : values)
    text += (text.empty() ? "" : ", ") + FormatValue(value);
  return text;
}

// The exact shape a script's true has in an answer, so that a wait-for can compare whole values.
Json::Value TrueValue() {
  Json::Value value(Json::objectValue);
  value["type"] = "bool";
  value["value"] = true;
  return value;
}

// Carries out the steps one by one against one process at a time.
class Runner {
 public:
  // Both are kept by reference or pointer and must outlive the Runner.
  Runner(const ScenarioOptions& options, Reporter* reporter)
      : options_(options), reporter_(reporter) {}
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // False once a step failed (the reporter was told why).
  bool RunStep(const Step& step);
  // Ends a process still running at the end of the scenario.
  bool Finish();
  // Tells the reporter the secrets of the data file the sub-process reads.
  void LearnSecrets();

 private:
  // The sub-process's local app-data folder; empty while a Wine prefix has
  // none.
  std::string AppDataFolder() const;
  bool Start(const Step& step);
  bool Command(const Step& step);
  bool Write(const Step& step);
  bool Serve(const Step& step);
  bool Exit(const Step& step);
  // COMMAND as sent: pages named by a URL or a path, and where a screenshot
  // leaves its pixels (RAW_PATH).
  Json::Value Prepared(const Step& step, const std::string& raw_path) const;
  // Where the PNG file of a screenshot STEP goes: its path, relative to the
  // scenario's folder unless absolute.
  std::string PicturePath(const Step& step) const {
    // An absolute path is used as it stands. Command calls this for every command, so the path may
    // also be empty; the result is then not used.
    return !step.path.empty() && step.path[0] == '/'
               ? step.path
               : options_.scenario_folder + "/" + step.path;
  }
  // Turns the pixels a screenshot left at RAW_PATH into the PNG file of STEP.
  bool SaveScreenshot(const Step& step, const std::string& raw_path);
  // Checks STEP against the last command's answer and messages.
  bool Check(const Step& step);
  // What is wrong, or "" when STEP's check holds.
  std::string Mismatch(const Step& step) const;
  // Needs a process_; reports what is left of it and destroys it. The status is what Wait or Exit
  // returned, and none means failure.
  bool EndProcess(std::optional<ExitStatus> status);
  void ReportMessages();
  void ReportChildProcesses();
  bool Fail(const std::string& text) {
    reporter_->Failure(text);
    return false;
  }

  const ScenarioOptions& options_;
  Reporter* reporter_;
  // Declared before process_ and so destroyed after it: pages stay served for as long as the
  // process lives.
  std::vector<std::unique_ptr<LoopbackHttpServer>> servers_;
  // Null before the first start and after EndProcess, which is how Finish knows whether anything
  // is left to end.
  std::unique_ptr<SubProcess> process_;
  // The last answer received; the checks and SaveScreenshot read it, so it must be stored before
  // they run.
  Json::Value answer_;
  // The messages of the last command alone: each command replaces them, so an expectation does not
  // see those of earlier ones.
  std::vector<ProcessMessage> messages_;
  // Empty until a process has ended with a status; Start clears it, so an older process's end
  // cannot satisfy a new check.
  std::optional<ExitStatus> exit_;
};

bool Runner::RunStep(const Step& step) {
  // Comes before the first line printed for the step: the step before may have changed the data
  // file, and its new values must be known before anything can show them.
  LearnSecrets();
  reporter_->StepStarted(step);
  switch (step.kind) {
    case Step::Kind::kStart:
      return Start(step);
    case Step::Kind::kCommand:
      return Command(step);
    case Step::Kind::kWrite:
      return Write(step);
    case Step::Kind::kServe:
      return Serve(step);
    case Step::Kind::kExit:
      return Exit(step);
    case Step::Kind::kExpect:
      return Check(step);
  }
  return false;
}

// Must also run after a failed step, which can leave the process alive.
bool Runner::Finish() {
  LearnSecrets();
  if (!process_)
    return true;
  reporter_->Note("end of scenario: input closed");
  return EndProcess(process_->Wait());
}

void Runner::LearnSecrets() {
  LearnDataFileSecrets(options_, &reporter_->secrets());
}

std::string Runner::AppDataFolder() const {
  return LocalAppDataFolder(options_);
}

// Returns true in two cases: a typed process became ready, or an untyped one ended without
// becoming ready. In the second, process_ is gone again and exit_ holds the status that `expect
// exit` reads.
bool Runner::Start(const Step& step) {
  SubProcessOptions options;
  options.executable = options_.executable;
  options.launcher = options_.launcher;
  options.arguments = step.arguments;
  if (options_.real_browser) {
    // The type has to be there because the parser puts "--type=browser" first in the arguments,
    // and that entry is erased below: `start browser --x` passes just "--x".
    if (step.process_type != "browser")
      return Fail(
          "a real browser process starts with: start browser [SWITCH...]");
    // CEF takes a --type for a sub-process: the browser has none.
    options.arguments.erase(options.arguments.begin());
  }
  // Under Wine the process finds its folder inside the prefix, so none is passed.
  options.local_app_data =
      options_.wine_prefix.empty() ? options_.app_data : "";
  options.hang_budget = options_.hang_budget;
  // Wine starts nothing with a longer one, and says nothing.
  const size_t command_line =
      WindowsCommandLineLength(options.executable, options.arguments);
  if (!options_.wine_prefix.empty() && command_line > kMaxWindowsCommandLine) {
    return Fail("the command line is " + std::to_string(command_line) +
                " characters long; a Windows program's holds at most " +
                std::to_string(kMaxWindowsCommandLine));
  }
  // Replaces the process of an earlier start; the parser lets a second start through only after an
  // exit or an untyped start.
  process_ = std::make_unique<SubProcess>(options);
  exit_.reset();
  bool ready = process_->Start();
  if (ready)
    reporter_->Ready(process_->process_type());
  if (!step.process_type.empty()) {
    if (ready)
      return true;
    // Reported before EndProcess, which destroys process_ and its error text. The result of
    // EndProcess is ignored, as the step has failed in any case.
    Fail(process_->error());
    EndProcess(process_->Wait());
    return false;
  }
  if (ready) {
    Fail("it became ready without a process type");
    EndProcess(process_->Wait());
    return false;
  }
  reporter_->Note("no ready event");
  return EndProcess(process_->Wait());
}

// Sends one command, or repeats it for wait-for. Messages and child processes are reported before
// the answer is judged, so they show up for a failed step too.
bool Runner::Command(const Step& step) {
  // The browser leaves raw pixels beside the final file: a.png gets a.png.bgra, removed again in
  // SaveScreenshot. Worked out for every command, used for screenshots.
  const std::string raw_path = PicturePath(step) + ".bgra";
  const Json::Value command = Prepared(step, raw_path);
  std::optional<Json::Value> answer;
  if (step.repeat_until_true) {
    // An error answer ends the repeating as true does; it then goes through the same error
    // handling as any other command's.
    answer = process_->CallUntil(command, [](const Json::Value& answer) {
      return !answer["ok"].asBool() || answer["result"] == TrueValue();
    });
  } else {
    answer = process_->Call(command);
  }
  messages_ = process_->TakeMessages();
  // An answer came, without an error, yet never true: the waiting was given up. The process is
  // left running here, and Finish ends it.
  if (answer && step.repeat_until_true && (*answer)["ok"].asBool() &&
      (*answer)["result"] != TrueValue()) {
    ReportMessages();
    return Fail("the code did not yield true: " + process_->error());
  }
  ReportMessages();
  ReportChildProcesses();
  // Without an answer the process is of no more use, so it is waited for and its end reported
  // along with the failure.
  if (!answer) {
    Fail(process_->error());
    EndProcess(process_->Wait());
    return false;
  }
  answer_ = *answer;
  reporter_->Answer(answer_, step.secret);
  // An error fails the step unless an `expect error` follows, which then checks its text; that
  // check in turn fails when the command succeeded.
  if (!answer_["ok"].asBool()) {
    if (!step.error_expected)
      return Fail("the command failed");
    return true;
  }
  if (step.command["cmd"] == "screenshot")
    return SaveScreenshot(step, raw_path);
  return true;
}

// Works on a copy: the step keeps what the scenario says, the sub-process gets resolved pages and
// paths.
Json::Value Runner::Prepared(const Step& step,
                             const std::string& raw_path) const {
  Json::Value command = step.command;
  const bool under_wine = !options_.wine_prefix.empty();
  if (command.isMember("url")) {
    command["url"] = PageUrl(command["url"].asString(),
                             options_.scenario_folder, under_wine);
  }
  // Under Wine the browser needs a Windows path for the pixels, while SaveScreenshot opens the
  // same file by its own path, RAW_PATH.
  if (command["cmd"] == "screenshot")
    command["path"] = under_wine ? WindowsPathUnderWine(raw_path) : raw_path;
  return command;
}

// The size comes from answer_ and the pixels from the file, so Command must have stored the answer
// first.
bool Runner::SaveScreenshot(const Step& step, const std::string& raw_path) {
  BgraImage image;
  image.width = answer_["width"].asInt();
  image.height = answer_["height"].asInt();
  std::string pixels;
  bool read = ReadFile(raw_path, &pixels);
  // Removed before the result of reading is looked at, so that no failure below leaves the raw
  // file behind.
  RemoveRecursively(raw_path);
  if (!read)
    return Fail("the browser left no picture at " + raw_path);
  image.pixels.assign(pixels.begin(), pixels.end());
  std::string error;
  if (!WritePngFile(PicturePath(step), image, &error))
    return Fail(error);
  reporter_->Note("saved a " + std::to_string(image.width) + "x" +
                  std::to_string(image.height) + " picture to " +
                  PicturePath(step));
  return true;
}

// The parser has already checked that the step's path does not climb out of the folder, so it is
// simply appended.
bool Runner::Write(const Step& step) {
  const std::string folder = AppDataFolder();
  if (folder.empty()) {
    return Fail("the Wine prefix " + options_.wine_prefix +
                " has no drive_c/users/<user>/AppData/Local yet (the first"
                " start makes it)");
  }
  const std::string path = folder + "/" + step.path;
  if (!WriteFile(path, step.contents))
    return Fail("cannot write " + path);
  reporter_->Note("wrote " + path);
  return true;
}

// The port is taken before the folder is read; on a failure after that the local server is
// destroyed on return.
bool Runner::Serve(const Step& step) {
  const std::string folder = options_.scenario_folder + "/" + step.path;
  auto server = std::make_unique<LoopbackHttpServer>();
  std::string error;
  if (!server->Start(&error, step.code))
    return Fail(error);
  DIR* dir = opendir(folder.c_str());
  if (!dir)
    return Fail("cannot read the folder " + folder);
  int files = 0;
  while (dirent* entry = readdir(dir)) {
    std::string contents;
    // Skips hidden files and with them "." and "..". Subfolders are not searched, and an entry
    // that cannot be read is left out of the count.
    if (entry->d_name[0] != '.' &&
        ReadFile(folder + "/" + entry->d_name, &contents)) {
      server->SetPage(std::string("/") + entry->d_name, contents);
      ++files;
    }
  }
  closedir(dir);
  reporter_->Note("serving " + std::to_string(files) + " files of " + folder +
                  " at " + server->origin() + "/");
  // Handing the server over keeps it alive past this step, until the Runner is destroyed.
  servers_.push_back(std::move(server));
  return true;
}

bool Runner::Exit(const Step& step) {
  return EndProcess(process_->Exit(step.code));
}

// An empty text from Mismatch means the check holds, so each way to fail must say something.
bool Runner::Check(const Step& step) {
  std::string mismatch = Mismatch(step);
  if (!mismatch.empty())
    return Fail(mismatch);
  reporter_->Note("as expected");
  return true;
}

std::string Runner::Mismatch(const Step& step) const {
  const Json::Value& expected = step.expected;
  switch (step.check) {
    case Step::Check::kResult: {
      // A script's answer carries "result", a native call's "retval"; one `expect result` covers
      // both.
      Json::Value actual =
          answer_.isMember("result") ? answer_["result"] : answer_["retval"];
      // A call's retval is left out when it is null.
      if (actual.isNull() && answer_.isMember("handled"))
        actual["type"] = "null";
      if (actual.isNull())
        return "the answer has no result";
      if (SameValue(actual, expected))
        return "";
      // For a secret step neither value is named; the difference alone is told.
      if (step.secret)
        return "the result differs from the one expected";
      return "the result is " + reporter_->Brief(actual) + ", not " +
             reporter_->Brief(expected);
    }
    case Step::Check::kException: {
      const Json::Value& exception = answer_["exception"];
      if (!exception.isString())
        return "there was no exception";
      // The exception's text must match in full, whereas for an error below it is enough that the
      // expected text occurs in it.
      if (exception.asString() == step.expected_text)
        return "";
      return "the exception is \"" + exception.asString() + "\"";
    }
    case Step::Check::kError:
      if (answer_["ok"].asBool())
        return "the command succeeded";
      if (answer_["error"].asString().find(step.expected_text) ==
          std::string::npos) {
        return "the error does not say \"" + step.expected_text + "\"";
      }
      return "";
    case Step::Check::kHandled:
    case Step::Check::kCancel: {
      const char* field =
          step.check == Step::Check::kHandled ? "handled" : "cancel";
      if (!answer_[field].isBool())
        return std::string("the answer has no ") + field;
      if (answer_[field] == expected)
        return "";
      return std::string(field) + " is " +
             (answer_[field].asBool() ? "true" : "false");
    }
    case Step::Check::kMessage:
      // One match among the messages is enough; their order and any others do not matter.
      for (const ProcessMessage& message : messages_) {
        if (message.name != expected["name"].asString())
          continue;
        const Json::Value& args = expected["args"];
        // Without values the name alone decides: `expect message Foo` also accepts Foo(1, 2).
        if (args.empty())
          return "";
        // Comparing the sizes first keeps the index below inside the message's arguments.
        bool same = message.args.size() == args.size();
        for (Json::ArrayIndex i = 0; same && i < args.size(); ++i)
          same = SameValue(message.args[i], args[i]);
        if (same)
          return "";
      }
      return "no message " + expected["name"].asString() +
             (expected["args"].empty()
                  ? ""
                  : "(" + FormatValues(expected["args"]) + ")") +
             " came";
    case Step::Check::kNoMessage:
      if (messages_.empty())
        return "";
      return std::to_string(messages_.size()) + " messages came";
    case Step::Check::kExit:
      if (!exit_)
        return "the process has not ended";
      if (exit_->ExitedWith(step.code))
        return "";
      // A POSIX exit status keeps the low eight bits, so the code is shown as the system would
      // report it: 256 becomes 0, -1 becomes 255.
      return "it ended with " + exit_->ToString() + ", not exit code " +
             std::to_string(step.code & 0xff);
    case Step::Check::kNone:
      break;
  }
  return "nothing to check";
}

// All that is wanted from process_ is taken before the reset, the error as a copy. Any status
// counts as success here, whatever the exit code; judging it is left to `expect exit`.
bool Runner::EndProcess(std::optional<ExitStatus> status) {
  messages_ = process_->TakeMessages();
  ReportMessages();
  ReportChildProcesses();
  // The shutdown began but did not finish: the process ended in the middle of it. This is noted
  // and does not fail the step.
  const bool in_shutdown =
      process_->shutdown_began() && !process_->shutdown_finished();
  std::string error = process_->error();
  process_.reset();
  if (!status)
    return Fail(error);
  exit_ = status;
  reporter_->Ended(*status);
  if (in_shutdown) {
    reporter_->Note("it ended inside CEF's shutdown, after every step before");
    if (!options_.shutdown_crash_log.empty()) {
      // Opened to append, so the lines of several scenarios gather in one file.
      std::ofstream(options_.shutdown_crash_log, std::ios::app)
          << options_.scenario_name << ": " << status->ToString() << "\n";
    }
  }
  return true;
}

void Runner::ReportMessages() {
  for (const ProcessMessage& message : messages_)
    reporter_->Message(message);
}

// Popups are reported here as notes, with the browser that opened them, since the Reporter has no
// call of their own for them.
void Runner::ReportChildProcesses() {
  for (const ChildProcess& child : process_->TakeChildProcesses())
    reporter_->Child(child);
  for (const Popup& popup : process_->TakePopups()) {
    reporter_->Note("popup: browser " + std::to_string(popup.browser) +
                    ", opened by browser " + std::to_string(popup.opener));
  }
}

}  // namespace

// Does nothing while the folder is unknown; as the Runner asks again before each step, a file that
// appears later is still picked up.
void LearnDataFileSecrets(const ScenarioOptions& options, Secrets* secrets) {
  const std::string folder = LocalAppDataFolder(options);
  if (!folder.empty())
    secrets->WatchDataFile(DataFilePath(vorel::DecodeUtf8(folder + "/")));
}

bool RunScenario(const std::vector<Step>& steps,
                 const ScenarioOptions& options,
                 std::ostream& out) {
  std::unique_ptr<Reporter> reporter = Reporter::Create(options.json, out);
  Runner runner(options, reporter.get());
  // Before Begin, so that the first lines printed already have the secrets replaced.
  runner.LearnSecrets();
  std::string app_data = options.app_data;
  if (!options.wine_prefix.empty())
    app_data = WineLocalAppDataFolder(options.wine_prefix);
  reporter->Begin(options, app_data);

  size_t done = 0;
  bool passed = true;
  for (const Step& step : steps) {
    // Counted before the step runs, so the summary's number includes the step that failed.
    ++done;
    if (!runner.RunStep(step)) {
      passed = false;
      break;
    }
  }
  // Finish stands first on purpose: the other way round, && would skip it after a failed step and
  // leave the process without its orderly end.
  passed = runner.Finish() && passed;
  reporter->Summary(passed, done);
  out.flush();
  return passed;
}

}  // namespace host
