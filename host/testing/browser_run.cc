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
    CountShutdownCrash(status->ToString() +
                       (status->ExitedWith(kShutdownHungExitCode)
                            ? " (cef_shutdown did not return in 10 s)"
                            : ""));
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
