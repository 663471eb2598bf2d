/*
 * Turns the events of a scenario run into output: indented text for a person or one JSON object a
 * line for a program. Create picks the form, and the caller then reports each event through the
 * virtual methods, which build a text or a JSON value and pass it to Print or PrintJsonLine. Those
 * two refresh the secrets and redact just before writing, so new output has to go through them.
 * Text that the caller wants hidden is replaced by its length earlier, before formatting.
 */
#include "host/reporter.h"

#include <stdio.h>

#include "standin/channel/json_line.h"

namespace host {

namespace {

// Answer fields worth showing, in the order shown.
constexpr const char* kAnswerFields[] = {"result", "handled", "retval",
                                         "exception", "cancel"};

// A text value replaced by its length.
Json::Value Hidden(const Json::Value& value) {
  // Only text is hidden; a number or a boolean passes through and stays visible.
  if (value["type"] != "string" || !value["value"].isString())
    return value;
  Json::Value hidden(Json::objectValue);
  hidden["type"] = "string";
  hidden["hidden"] = true;
  // Counts bytes, not characters: a single é in UTF-8 gives 2.
  hidden["length"] =
      static_cast<Json::UInt64>(value["value"].asString().size());
  return hidden;
}

// Works on its own copy, so the caller's answer keeps its text. The isMember check matters because
// operator[] on a non-const value adds a missing member as null, which would then show in the JSON
// output.
Json::Value HideText(Json::Value answer) {
  for (const char* field : {"result", "retval"}) {
    if (answer.isMember(field))
      answer[field] = Hidden(answer[field]);
  }
  return answer;
}

std::string ShowValue(const Json::Value& value) {
  // A value that was not hidden has no such member; it reads as null, and so as false.
  if (value["hidden"].asBool())
    return "text of " + std::to_string(value["length"].asUInt64()) +
           " bytes (not shown)";
  return FormatValue(value);
}

// "renderer: launched by CEF", "gpu-process: ended with exit code 0 (pid 36)".
std::string ShowChild(const ChildProcess& child) {
  std::string text = "sub-process " +
                     (child.process_type.empty() ? "(not launched by CEF)"
                                                 : child.process_type) +
                     ": ";
  if (child.state == "launch")
    return text + "launched by CEF";
  if (child.state == "start")
    return text + "started (pid " + std::to_string(child.pid) + ")";
  if (child.state == "left") {
    return text + "still running when the browser process ended (pid " +
           std::to_string(child.pid) + ")";
  }
  // Any state not handled above is shown as an end. Codes over 255 are printed in hex, the usual
  // form of Windows status codes: 3221225477 becomes 0xC0000005, while 3 stays 3. The longest
  // result, 10 characters and the end mark, fits the buffer.
  char code[16];
  snprintf(code, sizeof(code), child.exit_code > 255 ? "0x%08X" : "%u",
           child.exit_code);
  return text + "ended with exit code " + code + " (pid " +
         std::to_string(child.pid) + ")";
}

std::string ShowArgs(const Json::Value& args) {
  std::string text;
  for (const Json::Value& arg : args)
    text += (text.empty() ? "" : ", ") + ShowValue(arg);
  return text;
}

// The step as printed: a write shows only its size, and the check of a
// text that a secret lookup answered does not show the text expected.
std::string ShownText(const Step& step) {
  if (step.kind == Step::Kind::kWrite) {
    return "write " + step.path + " (" + std::to_string(step.contents.size()) +
           " bytes)";
  }
  // All three conditions are needed: a number expected from a secret lookup, or a check of
  // something other than the result, still prints as written.
  if (step.secret && step.check == Step::Check::kResult &&
      step.expected["type"] == "string") {
    return "expect result (not shown)";
  }
  return step.text;
}

// Text for a person: each step with its scenario line number, what happened
// below it.
class TextReporter : public Reporter {
 public:
  explicit TextReporter(std::ostream& out) : Reporter(out) {}

  void Begin(const ScenarioOptions& options,
             const std::string& app_data) override {
    std::string launcher;
    for (const std::string& word : options.launcher)
      launcher += word + " ";
    Print("render-host: " + launcher + options.executable + "\n" +
          "local app-data folder: " +
          (app_data.empty() ? "(the prefix's, once it exists)" : app_data) +
          "\n" +
          "[N] before a step is its line number in the scenario file.\n");
  }
  void StepStarted(const Step& step) override {
    Print("\n[" + std::to_string(step.line) + "] " + ShownText(step) + "\n");
  }
  void Ready(const std::string& process_type) override {
    Line("ready: " + process_type);
  }
  void Answer(const Json::Value& raw_answer, bool hide_text) override {
    // Hiding comes before any formatting, so the lines below only ever see the reduced values.
    const Json::Value answer = hide_text ? HideText(raw_answer) : raw_answer;
    if (!answer["ok"].asBool()) {
      Line("error: " + answer["error"].asString());
      return;
    }
    bool shown = false;
    for (const char* field : kAnswerFields) {
      // The answer is const, so a missing field reads as null here instead of being added.
      const Json::Value& value = answer[field];
      // A call answers with an empty exception when it threw none.
      if (value.isNull() || value == "")
        continue;
      shown = true;
      // Objects are typed values and go through ShowValue, strings print as they are, and what
      // remains is shown as true or false.
      if (value.isObject())
        Line(std::string(field) + ": " + ShowValue(value));
      else if (value.isString())
        Line(std::string(field) + ": " + value.asString());
      else
        Line(std::string(field) + ": " + (value.asBool() ? "true" : "false"));
    }
    // Only the size of an extension's script is shown, which keeps long code out of the report.
    for (const Json::Value& extension : answer["extensions"]) {
      shown = true;
      Line("extension " + extension["name"].asString() + " (" +
           std::to_string(extension["code"].asString().size()) +
           " bytes of script)");
    }
    // A successful answer with nothing to show, for example one whose exception is empty, still
    // gets a line, so that the step doesn't look unanswered.
    if (!shown)
      Line("ok");
  }
  void Message(const ProcessMessage& message) override {
    Line("message " + message.name + "(" + ShowArgs(message.args) +
         ") from browser " + std::to_string(message.browser) + " to the " +
         message.target + " process" +
         (message.delivered ? "" : ", not delivered"));
  }
  void Child(const ChildProcess& child) override { Line(ShowChild(child)); }
  void Ended(const ExitStatus& status) override {
    Line("ended: " + status.ToString());
  }
  void Note(const std::string& text) override { Line(text); }
  void Failure(const std::string& text) override { Line("FAILED: " + text); }
  void Summary(bool passed, size_t steps) override {
    Print(std::string("\n") + (passed ? "passed: " : "failed after ") +
          std::to_string(steps) + (steps == 1 ? " step" : " steps") + "\n");
  }

 private:
  // Indents by four spaces, and by six after a newline inside the text, so that a value of several
  // lines can't be mistaken for a new event or a step heading: "a\nb" prints b two columns further
  // in than a.
  void Line(const std::string& text) {
    std::string indented = "    ";
    for (char c : text)
      indented += c == '\n' ? std::string("\n      ") : std::string(1, c);
    Print(indented + "\n");
  }
};

// One JSON object a line, each with the scenario line it belongs to.
class JsonReporter : public Reporter {
 public:
  explicit JsonReporter(std::ostream& out) : Reporter(out) {}

  void Begin(const ScenarioOptions& options,
             const std::string& app_data) override {
    // Built without Event because no step has started yet, so this object has no "line" member;
    // the one Summary prints has none either.
    Json::Value event(Json::objectValue);
    event["executable"] = options.executable;
    event["launcher"] = Json::Value(Json::arrayValue);
    for (const std::string& word : options.launcher)
      event["launcher"].append(word);
    event["app_data"] = app_data;
    PrintJsonLine(event);
  }
  void StepStarted(const Step& step) override {
    // Must be set before Event is called. The events that follow carry this number until the next
    // step starts.
    line_ = step.line;
    Json::Value event = Event("step", ShownText(step));
    if (step.kind == Step::Kind::kCommand)
      event["command"] = step.command;
    PrintJsonLine(event);
  }
  void Ready(const std::string& process_type) override {
    PrintJsonLine(Event("ready", process_type));
  }
  void Answer(const Json::Value& answer, bool hide_text) override {
    PrintJsonLine(Event("answer", hide_text ? HideText(answer) : answer));
  }
  void Message(const ProcessMessage& message) override {
    Json::Value content(Json::objectValue);
    content["browser"] = message.browser;
    content["target"] = message.target;
    content["name"] = message.name;
    content["args"] = message.args;
    content["delivered"] = message.delivered;
    PrintJsonLine(Event("message", content));
  }
  void Child(const ChildProcess& child) override {
    Json::Value content(Json::objectValue);
    content["state"] = child.state;
    content["process_type"] = child.process_type;
    // A launch is reported without a pid, as in the text form, and an exit code is given only for
    // an end, so a reader never takes an unset field for a real value.
    if (child.state != "launch")
      content["pid"] = child.pid;
    if (child.state == "end")
      content["exit_code"] = child.exit_code;
    // The same sentence the text form prints, so both forms describe a sub-process alike.
    content["text"] = ShowChild(child);
    PrintJsonLine(Event("subprocess", content));
  }
  void Ended(const ExitStatus& status) override {
    Json::Value content(Json::objectValue);
    content["exited"] = status.exited;
    content["code"] = status.code;
    content["signal"] = status.signal_number;
    content["text"] = status.ToString();
    PrintJsonLine(Event("exit", content));
  }
  void Note(const std::string& text) override {
    PrintJsonLine(Event("note", text));
  }
  void Failure(const std::string& text) override {
    PrintJsonLine(Event("failure", text));
  }
  void Summary(bool passed, size_t steps) override {
    Json::Value event(Json::objectValue);
    event["passed"] = passed;
    event["steps"] = static_cast<Json::UInt64>(steps);
    PrintJsonLine(event);
  }

 private:
  Json::Value Event(const char* name, const Json::Value& content) {
    Json::Value event(Json::objectValue);
    event["line"] = line_;
    event[name] = content;
    return event;
  }

  int line_ = 0;
};

}  // namespace

// static
std::unique_ptr<Reporter> Reporter::Create(bool json, std::ostream& out) {
  if (json)
    return std::make_unique<JsonReporter>(out);
  return std::make_unique<TextReporter>(out);
}

void Reporter::Print(const std::string& text) {
  // Done before every write, not once at the start, so that the redaction uses the secrets as they
  // stand now.
  secrets_.Refresh();
  out_ << secrets_.Redact(text);
}

void Reporter::PrintJsonLine(const Json::Value& event) {
  secrets_.Refresh();
  // Redacts the value before it becomes JSON text: once quotes and newlines are escaped, a secret
  // containing them would no longer match its plain form.
  out_ << standin::JsonLine(secrets_.Redact(event));
}

}  // namespace host
