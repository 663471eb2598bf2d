#include "host/testing/browser_run.h"

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <utility>

namespace host {

namespace {

// The browser process's exit code when its watchdog ended a cef_shutdown
// that did not return.
constexpr int kShutdownHungExitCode = 99;
// The exit code of a renderer, or of the browser process after CEF's
// shutdown, that found objects of the binding still alive.
constexpr int kLiveObjectsExitCode = 71;
// How the browser process names the binding's live objects as CEF's
// shutdown begins, hangs or crashes: "none" or the families.
constexpr char kLiveObjectsReport[] = "live objects of the binding: ";
// What CEF may hold of ours then: the application's structure, which it
// drops as its shutdown ends.
constexpr char kHeldByCefUntilShutdownEnds[] = "app (ours) 1";

// What the browser process last reported alive in ERROR_OUTPUT: when CEF's
// shutdown crashed or hung, else as it began; "not reported" when it said
// nothing.
std::string ReportedLiveObjects(const std::string& error_output) {
  const size_t at = error_output.rfind(kLiveObjectsReport);
  if (at == std::string::npos)
    return "not reported";
  const size_t start = at + sizeof(kLiveObjectsReport) - 1;
  return error_output.substr(start, error_output.find('\n', start) - start);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Message& message) {
  return out << message.name << " " << message.args.toStyledString();
}

BrowserRun::BrowserRun(SubProcessOptions options, std::string label, Fail fail)
    : process_(std::make_unique<SubProcess>(std::move(options))),
      label_(std::move(label)),
      fail_(std::move(fail)) {}

BrowserRun::~BrowserRun() = default;

bool BrowserRun::Start() {
  started_ = process_->Start();
  if (!started_)
    fail_(process_->error());
  return started_;
}

Json::Value BrowserRun::AnswerOf(std::optional<Json::Value> answer) {
  Collect();
  if (!answer) {
    fail_(process_->error());
    return Json::Value();
  }
  return std::move(*answer);
}

Json::Value BrowserRun::Answer(Json::Value command) {
  return AnswerOf(process_->Call(std::move(command)));
}

Json::Value BrowserRun::Call(Json::Value command) {
  Json::Value answer = Answer(std::move(command));
  if (!answer.isNull() && !answer["ok"].asBool())
    fail_("the command failed: " + answer.toStyledString());
  return answer;
}

Json::Value BrowserRun::CallRaw(const std::string& lines) {
  return AnswerOf(process_->CallRaw(lines));
}

void BrowserRun::CreateBrowser(int number, const std::string& url) {
  Json::Value command;
  command["cmd"] = "create_browser";
  command["browser"] = number;
  command["url"] = url;
  Call(command);
}

void BrowserRun::Navigate(int number, const std::string& url) {
  Json::Value command;
  command["cmd"] = "navigate";
  command["browser"] = number;
  command["url"] = url;
  Call(command);
}

Json::Value BrowserRun::Script(const std::string& code, int number) {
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

std::vector<Message> BrowserRun::Messages(int number) {
  std::vector<Message> messages;
  for (const ProcessMessage& message : TakeProcessMessages()) {
    if (message.browser != number || message.target != "browser") {
      fail_(message.name + " came from browser " +
            std::to_string(message.browser) + " to the " + message.target +
            ", not from browser " + std::to_string(number));
    }
    messages.push_back({message.name, message.args});
  }
  return messages;
}

std::vector<ProcessMessage> BrowserRun::TakeProcessMessages() {
  return std::exchange(messages_, {});
}

void BrowserRun::End() {
  if (!started_)
    return;
  started_ = false;
  std::optional<ExitStatus> status = process_->Exit(0);
  Collect();
  for (const ChildProcess& child : children_) {
    if (child.state == "end" && child.exit_code == kLiveObjectsExitCode) {
      fail_("the " + child.process_type + " (pid " +
            std::to_string(child.pid) +
            ") ended with objects of the binding alive\n" +
            process_->error_output());
    }
  }
  if (!status) {
    fail_(process_->error() + "\nCEF's shutdown " +
          (process_->shutdown_finished() ? "had finished"
           : process_->shutdown_began()  ? "had begun"
                                         : "had not begun"));
    return;
  }
  if (!status->exited) {
    wine_died_ = status->ToString();
    return;
  }
  if (status->ExitedWith(0)) {
    if (!process_->shutdown_finished())
      fail_("the browser process ended before CEF's shutdown was through");
    return;
  }
  if (process_->shutdown_began() && !process_->shutdown_finished()) {
    shutdown_crashed_ = true;
    // With objects of ours alive the end is ours to fix; with none but what
    // CEF holds until its shutdown ends it is CEF's or Wine's, and counted
    // apart.
    const std::string live = ReportedLiveObjects(process_->error_output());
    if (live != "none" && live != kHeldByCefUntilShutdownEnds) {
      fail_("the browser process ended inside CEF's shutdown (" +
            status->ToString() + ") with objects of the binding alive: " +
            live);
    }
    CountShutdownCrash(status->ToString() +
                       (status->ExitedWith(kShutdownHungExitCode)
                            ? " (cef_shutdown did not return in 10 s)"
                            : "") +
                       "; live objects of the binding: " + live);
    return;
  }
  fail_("the browser process ended with " + status->ToString() + "\n" +
        process_->error_output());
}

void BrowserRun::Collect() {
  for (ProcessMessage& message : process_->TakeMessages())
    messages_.push_back(std::move(message));
  for (ChildProcess& child : process_->TakeChildProcesses())
    children_.push_back(std::move(child));
  for (const Popup& popup : process_->TakePopups())
    popups_.push_back(popup);
}

void BrowserRun::CountShutdownCrash(const std::string& status) {
  const std::string line = label_ + ": " + status;
  printf(
      "[ CEF SHUTDOWN CRASH ] every check had passed; the browser process"
      " then ended inside cef_shutdown: %s\n",
      line.c_str());
  if (const char* log = getenv("RENDER_HOST_CEF_CRASH_LOG"))
    std::ofstream(log, std::ios::app) << line << "\n";
}

}  // namespace host
