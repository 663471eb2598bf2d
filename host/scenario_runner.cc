#include "host/scenario_runner.h"

#include <memory>
#include <optional>
#include <utility>

#include <json/writer.h>

#include "host/scoped_temp_dir.h"
#include "host/sub_process.h"

namespace host {

namespace {

// Answer fields worth showing, in the order shown.
constexpr const char* kAnswerFields[] = {"result", "handled", "retval",
                                         "exception", "cancel"};

std::string ToLine(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

// A text value replaced by its length.
Json::Value Hidden(const Json::Value& value) {
  if (value["type"] != "string" || !value["value"].isString())
    return value;
  Json::Value hidden(Json::objectValue);
  hidden["type"] = "string";
  hidden["hidden"] = true;
  hidden["length"] =
      static_cast<Json::UInt64>(value["value"].asString().size());
  return hidden;
}

std::string ShowValue(const Json::Value& value) {
  if (value["hidden"].asBool())
    return "text of " + std::to_string(value["length"].asUInt64()) +
           " bytes (not shown)";
  return FormatValue(value);
}

std::string ShowArgs(const Json::Value& args) {
  std::string text;
  for (const Json::Value& arg : args)
    text += (text.empty() ? "" : ", ") + ShowValue(arg);
  return text;
}

// The step as printed: what a secret step writes or expects is left out.
std::string ShownText(const Step& step) {
  if (step.kind == Step::Kind::kWrite) {
    return "write " + step.path + " (" + std::to_string(step.contents.size()) +
           " bytes)";
  }
  if (step.secret && step.check == Step::Check::kResult)
    return "expect result (not shown)";
  return step.text;
}

bool SameValue(const Json::Value& actual, const Json::Value& expected) {
  if (actual["type"] != expected["type"])
    return false;
  const Json::Value& a = actual["value"];
  const Json::Value& b = expected["value"];
  if (expected["type"] == "double")
    return a.isNumeric() && b.isNumeric() && a.asDouble() == b.asDouble();
  return a == b;
}

// Where the steps' events go: text for a person or JSON lines.
class Reporter {
 public:
  explicit Reporter(std::ostream& out) : out_(out) {}
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;
  virtual ~Reporter() = default;

  virtual void Begin(const ScenarioOptions& options,
                     const std::string& app_data) = 0;
  virtual void StepStarted(const Step& step) = 0;
  virtual void Ready(const std::string& process_type) = 0;
  virtual void Answer(const Json::Value& answer) = 0;
  virtual void Message(const ProcessMessage& message) = 0;
  virtual void Ended(const ExitStatus& status) = 0;
  virtual void Note(const std::string& text) = 0;
  virtual void Failure(const std::string& text) = 0;
  virtual void Summary(bool passed, size_t steps) = 0;

 protected:
  std::ostream& out_;
};

// Text for a person: each step with its line number, what happened below it.
class TextReporter : public Reporter {
 public:
  using Reporter::Reporter;

  void Begin(const ScenarioOptions& options,
             const std::string& app_data) override {
    std::string launcher;
    for (const std::string& word : options.launcher)
      launcher += word + " ";
    out_ << "render-host: " << launcher << options.executable << "\n"
         << "local app-data folder: "
         << (app_data.empty() ? "(the prefix's, once it exists)" : app_data)
         << "\n";
  }
  void StepStarted(const Step& step) override {
    out_ << "\n[" << step.line << "] " << ShownText(step) << "\n";
  }
  void Ready(const std::string& process_type) override {
    Line("ready: " + process_type);
  }
  void Answer(const Json::Value& answer) override {
    if (!answer["ok"].asBool()) {
      Line("error: " + answer["error"].asString());
      return;
    }
    bool shown = false;
    for (const char* field : kAnswerFields) {
      const Json::Value& value = answer[field];
      // A call answers with an empty exception when it threw none.
      if (value.isNull() || value == "")
        continue;
      shown = true;
      if (value.isObject())
        Line(std::string(field) + ": " + ShowValue(value));
      else if (value.isString())
        Line(std::string(field) + ": " + value.asString());
      else
        Line(std::string(field) + ": " + (value.asBool() ? "true" : "false"));
    }
    for (const Json::Value& extension : answer["extensions"]) {
      shown = true;
      Line("extension " + extension["name"].asString() + " (" +
           std::to_string(extension["code"].asString().size()) +
           " bytes of script)");
    }
    if (!shown)
      Line("ok");
  }
  void Message(const ProcessMessage& message) override {
    Line("message " + message.name + "(" + ShowArgs(message.args) +
         ") from browser " + std::to_string(message.browser) + " to " +
         message.target + (message.delivered ? "" : ", not delivered"));
  }
  void Ended(const ExitStatus& status) override {
    Line("ended: " + status.ToString());
  }
  void Note(const std::string& text) override { Line(text); }
  void Failure(const std::string& text) override { Line("FAILED: " + text); }
  void Summary(bool passed, size_t steps) override {
    out_ << "\n"
         << (passed ? "passed: " : "failed after ") << steps
         << (steps == 1 ? " step" : " steps") << "\n";
  }

 private:
  void Line(const std::string& text) {
    std::string indented = "    ";
    for (char c : text)
      indented += c == '\n' ? std::string("\n      ") : std::string(1, c);
    out_ << indented << "\n";
  }
};

// One JSON object a line, each with the scenario line it belongs to.
class JsonReporter : public Reporter {
 public:
  using Reporter::Reporter;

  void Begin(const ScenarioOptions& options,
             const std::string& app_data) override {
    Json::Value event(Json::objectValue);
    event["executable"] = options.executable;
    event["launcher"] = Json::Value(Json::arrayValue);
    for (const std::string& word : options.launcher)
      event["launcher"].append(word);
    event["app_data"] = app_data;
    Print(event);
  }
  void StepStarted(const Step& step) override {
    line_ = step.line;
    Json::Value event = Event("step", ShownText(step));
    if (step.kind == Step::Kind::kCommand)
      event["command"] = step.command;
    Print(event);
  }
  void Ready(const std::string& process_type) override {
    Print(Event("ready", process_type));
  }
  void Answer(const Json::Value& answer) override {
    Print(Event("answer", answer));
  }
  void Message(const ProcessMessage& message) override {
    Json::Value content(Json::objectValue);
    content["browser"] = message.browser;
    content["target"] = message.target;
    content["name"] = message.name;
    content["args"] = message.args;
    content["delivered"] = message.delivered;
    Print(Event("message", content));
  }
  void Ended(const ExitStatus& status) override {
    Json::Value content(Json::objectValue);
    content["exited"] = status.exited;
    content["code"] = status.code;
    content["signal"] = status.signal_number;
    content["text"] = status.ToString();
    Print(Event("exit", content));
  }
  void Note(const std::string& text) override { Print(Event("note", text)); }
  void Failure(const std::string& text) override {
    Print(Event("failure", text));
  }
  void Summary(bool passed, size_t steps) override {
    Json::Value event(Json::objectValue);
    event["passed"] = passed;
    event["steps"] = static_cast<Json::UInt64>(steps);
    Print(event);
  }

 private:
  Json::Value Event(const char* name, const Json::Value& content) {
    Json::Value event(Json::objectValue);
    event["line"] = line_;
    event[name] = content;
    return event;
  }
  void Print(const Json::Value& event) { out_ << ToLine(event) << "\n"; }

  int line_ = 0;
};

// Carries out the steps one by one against one process at a time.
class Runner {
 public:
  Runner(const ScenarioOptions& options, Reporter* reporter)
      : options_(options), reporter_(reporter) {}
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // False once a step failed (the reporter was told why).
  bool RunStep(const Step& step);
  // Ends a process still running at the end of the scenario.
  bool Finish();

 private:
  bool Start(const Step& step);
  bool Command(const Step& step);
  bool Write(const Step& step);
  bool Exit(const Step& step);
  // Checks STEP against the last command's answer and messages.
  bool Check(const Step& step);
  // What is wrong, or "" when STEP's check holds.
  std::string Mismatch(const Step& step) const;
  bool EndProcess(std::optional<ExitStatus> status);
  void ReportMessages();
  bool Fail(const std::string& text) {
    reporter_->Failure(text);
    return false;
  }

  const ScenarioOptions& options_;
  Reporter* reporter_;
  std::unique_ptr<SubProcess> process_;
  Json::Value answer_;
  std::vector<ProcessMessage> messages_;
  std::optional<ExitStatus> exit_;
};

bool Runner::RunStep(const Step& step) {
  reporter_->StepStarted(step);
  switch (step.kind) {
    case Step::Kind::kStart:
      return Start(step);
    case Step::Kind::kCommand:
      return Command(step);
    case Step::Kind::kWrite:
      return Write(step);
    case Step::Kind::kExit:
      return Exit(step);
    case Step::Kind::kExpect:
      return Check(step);
  }
  return false;
}

bool Runner::Finish() {
  if (!process_)
    return true;
  reporter_->Note("end of scenario: input closed");
  return EndProcess(process_->Wait());
}

bool Runner::Start(const Step& step) {
  SubProcessOptions options;
  options.executable = options_.executable;
  options.launcher = options_.launcher;
  options.arguments = step.arguments;
  options.local_app_data =
      options_.wine_prefix.empty() ? options_.app_data : "";
  options.timeout = options_.timeout;
  process_ = std::make_unique<SubProcess>(options);
  exit_.reset();
  bool ready = process_->Start();
  if (ready)
    reporter_->Ready(process_->process_type());
  if (!step.process_type.empty()) {
    if (ready)
      return true;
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

bool Runner::Command(const Step& step) {
  std::optional<Json::Value> answer = process_->Call(step.command);
  messages_ = process_->TakeMessages();
  ReportMessages();
  if (!answer) {
    Fail(process_->error());
    EndProcess(process_->Wait());
    return false;
  }
  answer_ = *answer;
  Json::Value shown = answer_;
  if (step.secret) {
    for (const char* field : {"result", "retval"}) {
      if (shown.isMember(field))
        shown[field] = Hidden(shown[field]);
    }
  }
  reporter_->Answer(shown);
  if (!answer_["ok"].asBool() && !step.error_expected)
    return Fail("the command failed");
  return true;
}

bool Runner::Write(const Step& step) {
  std::string folder = options_.app_data;
  if (!options_.wine_prefix.empty()) {
    folder = WineLocalAppDataFolder(options_.wine_prefix);
    if (folder.empty()) {
      return Fail("the Wine prefix " + options_.wine_prefix +
                  " has no drive_c/users/<user>/AppData/Local yet (the first"
                  " start makes it)");
    }
  }
  const std::string path = folder + "/" + step.path;
  if (!WriteFile(path, step.contents))
    return Fail("cannot write " + path);
  reporter_->Note("wrote " + path);
  return true;
}

bool Runner::Exit(const Step& step) {
  return EndProcess(process_->Exit(step.code));
}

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
      Json::Value actual =
          answer_.isMember("result") ? answer_["result"] : answer_["retval"];
      // A call's retval is left out when it is null.
      if (actual.isNull() && answer_.isMember("handled"))
        actual["type"] = "null";
      if (actual.isNull())
        return "the answer has no result";
      if (SameValue(actual, expected))
        return "";
      if (step.secret)
        return "the result differs from the one expected";
      return "the result is " + ShowValue(actual) + ", not " +
             FormatValue(expected);
    }
    case Step::Check::kException: {
      const Json::Value& exception = answer_["exception"];
      if (!exception.isString())
        return "there was no exception";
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
      for (const ProcessMessage& message : messages_) {
        if (message.name != expected["name"].asString())
          continue;
        const Json::Value& args = expected["args"];
        if (args.empty())
          return "";
        bool same = message.args.size() == args.size();
        for (Json::ArrayIndex i = 0; same && i < args.size(); ++i)
          same = SameValue(message.args[i], args[i]);
        if (same)
          return "";
      }
      return "no message " + expected["name"].asString() +
             (expected["args"].empty()
                  ? ""
                  : "(" + ShowArgs(expected["args"]) + ")") +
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
      return "it ended with " + exit_->ToString() + ", not exit code " +
             std::to_string(step.code & 0xff);
    case Step::Check::kNone:
      break;
  }
  return "nothing to check";
}

bool Runner::EndProcess(std::optional<ExitStatus> status) {
  messages_ = process_->TakeMessages();
  ReportMessages();
  std::string error = process_->error();
  process_.reset();
  if (!status)
    return Fail(error);
  exit_ = status;
  reporter_->Ended(*status);
  return true;
}

void Runner::ReportMessages() {
  for (const ProcessMessage& message : messages_)
    reporter_->Message(message);
}

}  // namespace

bool RunScenario(const std::vector<Step>& steps,
                 const ScenarioOptions& options,
                 std::ostream& out) {
  std::unique_ptr<Reporter> reporter;
  if (options.json)
    reporter = std::make_unique<JsonReporter>(out);
  else
    reporter = std::make_unique<TextReporter>(out);
  std::string app_data = options.app_data;
  if (!options.wine_prefix.empty())
    app_data = WineLocalAppDataFolder(options.wine_prefix);
  reporter->Begin(options, app_data);

  Runner runner(options, reporter.get());
  size_t done = 0;
  bool passed = true;
  for (const Step& step : steps) {
    ++done;
    if (!runner.RunStep(step)) {
      passed = false;
      break;
    }
  }
  passed = runner.Finish() && passed;
  reporter->Summary(passed, done);
  out.flush();
  return passed;
}

}  // namespace host
