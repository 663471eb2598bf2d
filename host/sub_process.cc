#include "host/sub_process.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "standin/channel/json_line.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the process has ended while its output is
// still held open (by a process it left behind, such as a wineserver).
constexpr std::chrono::milliseconds kReapInterval(20);
// How much of the error output failure messages quote.
constexpr size_t kErrorTailSize = 2000;

std::string ErrnoText(int error) {
  return strerror(error);
}

std::string FormatDuration(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0)
    return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

}  // namespace

SubProcess::SubProcess(SubProcessOptions options)
    : options_(std::move(options)) {}

SubProcess::~SubProcess() = default;

bool SubProcess::Start() {
  if (process_.running() || process_.status())
    return Fail("the process was started already");
  return Launch() && ReadUntil(Wanted::kReady, 0, "the ready event");
}

std::optional<Json::Value> SubProcess::Call(Json::Value command) {
  if (!command.isObject()) {
    Fail("a command must be a JSON object");
    return std::nullopt;
  }
  const Json::Int64 id = next_id_++;
  command["id"] = id;
  const Json::Value& cmd = command["cmd"];
  const std::string what = "the answer to " +
                           (cmd.isString() ? cmd.asString() : "a command") +
                           " (id " + std::to_string(id) + ")";
  if (!Send(standin::JsonLine(command)) ||
      !ReadUntil(Wanted::kAnswer, id, what))
    return std::nullopt;
  return answer_;
}

std::optional<Json::Value> SubProcess::CallRaw(const std::string& line) {
  if (!Send(line + "\n") || !ReadUntil(Wanted::kAnyAnswer, 0, "an answer"))
    return std::nullopt;
  return answer_;
}

std::vector<ProcessMessage> SubProcess::TakeMessages() {
  return std::exchange(messages_, {});
}

std::vector<ChildProcess> SubProcess::TakeChildProcesses() {
  return std::exchange(child_processes_, {});
}

std::vector<Popup> SubProcess::TakePopups() {
  return std::exchange(popups_, {});
}

std::optional<ExitStatus> SubProcess::Exit(int code) {
  Json::Value command(Json::objectValue);
  command["cmd"] = "exit";
  command["code"] = code;
  command["id"] = next_id_++;
  if (!Send(standin::JsonLine(command)))
    return std::nullopt;
  return Wait();
}

std::optional<ExitStatus> SubProcess::Wait() {
  if (!process_.running() && !process_.status()) {
    Fail("the process was not started");
    return std::nullopt;
  }
  process_.CloseInput();
  if (!ReadUntil(Wanted::kExit, 0, "the exit"))
    return std::nullopt;
  return process_.status();
}

bool SubProcess::Launch() {
  const std::string& executable = options_.executable;
  struct stat info;
  if (stat(executable.c_str(), &info) != 0)
    return Fail("cannot start " + executable + ": " + ErrnoText(errno));
  std::vector<std::string> argv = options_.launcher;
  argv.push_back(executable);
  argv.insert(argv.end(), options_.arguments.begin(), options_.arguments.end());
  std::string error;
  return process_.Launch(argv, options_.local_app_data, &error) || Fail(error);
}

bool SubProcess::Send(const std::string& line) {
  if (!process_.input_open())
    return Fail("the process's input is closed");
  std::string error;
  switch (process_.Write(line, Clock::now() + options_.timeout, &error)) {
    case PipedProcess::WriteResult::kWritten:
      return true;
    case PipedProcess::WriteResult::kFailed:
      return Fail(error);
    case PipedProcess::WriteResult::kTimedOut:
      break;
  }
  return Fail("the process read no input for " +
              FormatDuration(options_.timeout));
}

bool SubProcess::ReadUntil(Wanted wanted,
                           Json::Int64 id,
                           const std::string& what) {
  answer_.reset();
  const uint64_t messages_before = messages_received_;
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  for (;;) {
    size_t newline;
    std::string& output = process_.output();
    while ((newline = output.find('\n')) != std::string::npos) {
      std::string line = output.substr(0, newline);
      output.erase(0, newline + 1);
      LineResult result = HandleLine(line, wanted, id, what);
      if (result != LineResult::kKeepReading)
        return result == LineResult::kFound;
    }
    if (process_.status()) {
      if (wanted == Wanted::kExit)
        return true;
      return Fail("the process ended with " + process_.status()->ToString() +
                  " while waiting for " + what);
    }

    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (remaining.count() <= 0) {
      if (wanted == Wanted::kExit) {
        process_.Kill();
        process_.Reap(true);
        return Fail("the process did not exit within " +
                    FormatDuration(options_.timeout) + "; killed it");
      }
      // A page that floods the channel keeps every answer behind its
      // messages.
      const uint64_t arrived = messages_received_ - messages_before;
      return Fail("timed out after " + FormatDuration(options_.timeout) +
                  " waiting for " + what +
                  (arrived == 0 ? ""
                                : ", while process messages kept arriving (" +
                                      std::to_string(arrived) + ")"));
    }

    process_.Poll(std::min(remaining, kReapInterval));
    process_.Drain();
    // Output written just before the exit is still in the pipe.
    if (process_.Reap(false))
      process_.Drain();
  }
}

SubProcess::LineResult SubProcess::HandleLine(const std::string& line,
                                              Wanted wanted,
                                              Json::Int64 id,
                                              const std::string& what) {
  Json::Value value;
  std::string unread;
  if (!standin::ParseJsonLine(line, value, unread)) {
    return Failed("unreadable line from the process while waiting for " + what +
                  ": " + line);
  }
  if (!standin::IsEvent(value)) {
    if (wanted == Wanted::kReady)
      return Failed("an answer before the ready event: " + line);
    const Json::Value& answer_id = std::as_const(value)["id"];
    if (wanted == Wanted::kAnyAnswer ||
        (wanted == Wanted::kAnswer && answer_id.isIntegral() &&
         answer_id.asInt64() == id)) {
      answer_ = value;
      return LineResult::kFound;
    }
    // The answer to an earlier command, or to exit.
    return LineResult::kKeepReading;
  }
  standin::EventType type;
  if (!standin::EventTypeOf(value, type))
    return Failed("unexpected event while waiting for " + what + ": " + line);
  switch (type) {
    case standin::EventType::kMessage: {
      ProcessMessage message;
      if (!standin::ReadEvent(value, message))
        return Failed("malformed message event: " + line);
      message.received = std::chrono::steady_clock::now();
      messages_.push_back(std::move(message));
      ++messages_received_;
      return LineResult::kKeepReading;
    }
    case standin::EventType::kSubprocess: {
      ChildProcess child;
      if (!standin::ReadEvent(value, child))
        return Failed("malformed subprocess event: " + line);
      child.received = std::chrono::steady_clock::now();
      child_processes_.push_back(std::move(child));
      return LineResult::kKeepReading;
    }
    case standin::EventType::kPopup: {
      Popup popup;
      if (!standin::ReadEvent(value, popup))
        return Failed("malformed popup event: " + line);
      popups_.push_back(popup);
      return LineResult::kKeepReading;
    }
    case standin::EventType::kShutdown: {
      standin::ShutdownEvent shutdown;
      if (!standin::ReadEvent(value, shutdown))
        return Failed("malformed shutdown event: " + line);
      (shutdown.done ? shutdown_finished_ : shutdown_began_) = true;
      if (shutdown.done)
        browser_peak_bytes_ = shutdown.peak_bytes;
      return LineResult::kKeepReading;
    }
    case standin::EventType::kReady: {
      standin::ReadyEvent ready;
      if (wanted != Wanted::kReady)
        break;
      if (!standin::ReadEvent(value, ready))
        return Failed("malformed ready event: " + line);
      process_type_ = ready.process_type;
      utf8_steps_ = ready.utf8_steps;
      return LineResult::kFound;
    }
  }
  return Failed("unexpected event while waiting for " + what + ": " + line);
}

void SubProcess::CloseOutput() {
  process_.CloseOutput();
}

SubProcess::LineResult SubProcess::Failed(const std::string& message) {
  Fail(message);
  return LineResult::kFailed;
}

bool SubProcess::Fail(const std::string& message) {
  error_ = message;
  const std::string& error_output = process_.error_output();
  if (!error_output.empty()) {
    size_t start = error_output.size() > kErrorTailSize
                       ? error_output.size() - kErrorTailSize
                       : 0;
    error_ += "\nits error output:\n" + error_output.substr(start);
  }
  return false;
}

}  // namespace host
