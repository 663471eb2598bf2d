/*
 * Runs a child process and talks to it in lines of JSON: commands go to its input, answers and
 * events come back on its output. The waits for output meet in ReadUntil, which cuts what arrived
 * into lines and hands each to HandleLine. Events are stored for the Take methods or kept as flags
 * and counts, whichever call happens to read them, while the awaited answer or ready event ends
 * the wait. Start has to succeed before commands are sent, and ids from next_id_ pair answers with
 * commands. Failures pass through Fail, which leaves the reason in error_.
 */
#include "host/sub_process.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "standin/channel/json_line.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the process has ended while its output is
// still held open (by a process it left behind, such as a wineserver).
constexpr std::chrono::milliseconds kReapInterval(20);
// How often CallUntil calls again.
constexpr std::chrono::milliseconds kCallAgainInterval(100);
// How much of the error output failure messages quote.
constexpr size_t kErrorTailSize = 2000;

std::string ErrnoText(int error) {
  return strerror(error);
}

// LINE as failure messages quote it: a long one cut short.
std::string Quoted(const std::string& line) {
  // A line of 1500 bytes is quoted as its first 1000 followed by "... (1500 bytes)".
  constexpr size_t kShown = 1000;
  if (line.size() <= kShown)
    return line;
  return line.substr(0, kShown) + "... (" + std::to_string(line.size()) +
         " bytes)";
}

// Uses the largest unit that divides the duration without a remainder: 180000 ms gives "3 min",
// 90000 ms "90 s" and 1500 ms "1500 ms".
std::string FormatDuration(std::chrono::milliseconds duration) {
  if (duration.count() % 60000 == 0)
    return std::to_string(duration.count() / 60000) + " min";
  if (duration.count() % 1000 == 0)
    return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

}  // namespace

SubProcess::SubProcess(SubProcessOptions options)
    : options_(std::move(options)) {}

SubProcess::~SubProcess() = default;

bool SubProcess::Start() {
  // A process that has ended still has a status, so the same object does not start it a second
  // time.
  if (process_.running() || process_.status())
    return Fail("the process was started already");
  return Launch() &&
         ReadUntil(Wanted::kReady, 0, "the ready event", options_.hang_budget);
}

std::optional<Json::Value> SubProcess::Call(Json::Value command,
                                            size_t carried_bytes) {
  if (!command.isObject()) {
    Fail("a command must be a JSON object");
    return std::nullopt;
  }
  // The id is used up even when the call fails. A late answer to a call that gave up therefore
  // cannot match a later one, and HandleLine passes it over.
  const Json::Int64 id = next_id_++;
  command["id"] = id;
  const Json::Value& cmd = command["cmd"];
  const std::string what = "the answer to " +
                           (cmd.isString() ? cmd.asString() : "a command") +
                           " (id " + std::to_string(id) + ")";
  const std::string line = standin::JsonLine(command);
  // The budget counts the command's own line as well as what the caller says the step carries.
  if (!Send(line) || !ReadUntil(Wanted::kAnswer, id, what,
                                BudgetFor(line.size() + carried_bytes))) {
    return std::nullopt;
  }
  return answer_;
}

std::optional<Json::Value> SubProcess::CallUntil(
    const Json::Value& command,
    const std::function<bool(const Json::Value& answer)>& done) {
  std::optional<Json::Value> answer = Call(command);
  Json::Value last;
  uint64_t messages = messages_received_;
  Clock::time_point changed = Clock::now();
  while (answer && !done(*answer)) {
    // The answer's id differs every time.
    answer->removeMember("id");
    // The first refused answer counts as a change, as last is still null. After that, a different
    // answer or a newly read process message restarts the time; identical answers alone do not.
    if (*answer != last || messages_received_ != messages) {
      last = *answer;
      messages = messages_received_;
      changed = Clock::now();
    } else if (Clock::now() - changed >= options_.hang_budget) {
      Fail("the answer stayed " + Quoted(standin::CompactJson(last)) +
           " and no process message came for " +
           FormatDuration(options_.hang_budget));
      // Unlike an accepted answer, this one is returned without its id, which was removed for the
      // comparison.
      return answer;
    }
    std::this_thread::sleep_for(kCallAgainInterval);
    // When this call fails, the loop ends with nullopt and the error that Call has set.
    answer = Call(command);
  }
  return answer;
}

// Since any id is accepted, an answer still due to an earlier call would be taken for this one's.
std::optional<Json::Value> SubProcess::CallRaw(const std::string& line) {
  if (!Send(line + "\n") ||
      !ReadUntil(Wanted::kAnyAnswer, 0, "an answer", BudgetFor(line.size()))) {
    return std::nullopt;
  }
  return answer_;
}

bool SubProcess::WaitFor(const std::function<bool()>& done,
                         const std::string& what) {
  // Asked before any reading, because an event read by an earlier call may already fulfil it, and
  // then no further line need come.
  if (done())
    return true;
  // Only the address is kept, as done outlives the wait; it is cleared afterwards so that no
  // pointer to the caller's function remains.
  condition_ = &done;
  const bool found =
      ReadUntil(Wanted::kCondition, 0, what, options_.hang_budget);
  condition_ = nullptr;
  return found;
}

std::vector<ProcessMessage> SubProcess::TakeMessages() {
  // Leaves an empty list behind. messages_received_ is not reset, so the progress counts of
  // CallUntil and InProgress are not disturbed by taking messages.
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
  // An answer to this command is read but passed over, because Wait asks for the exit and not for
  // an answer.
  command["id"] = next_id_++;
  if (!Send(standin::JsonLine(command)))
    return std::nullopt;
  return Wait();
}

std::optional<ExitStatus> SubProcess::Wait() {
  // A process that has already ended is accepted: its status remains, and ReadUntil handles the
  // output left over before it reports the exit.
  if (!process_.running() && !process_.status()) {
    Fail("the process was not started");
    return std::nullopt;
  }
  process_.CloseInput();
  if (!ReadUntil(Wanted::kExit, 0, "the exit", options_.hang_budget))
    return std::nullopt;
  return process_.status();
}

bool SubProcess::Launch() {
  const std::string& executable = options_.executable;
  struct stat info;
  // With a launcher, it is the launcher that gets started, and a missing executable would show
  // only in how that fails. Looking first gives a plain error that names the path.
  if (stat(executable.c_str(), &info) != 0)
    return Fail("cannot start " + executable + ": " + ErrnoText(errno));
  // The order is launcher, executable, arguments: {"run.sh", "prefix"} with "app" and
  // "--type=renderer" becomes run.sh prefix app --type=renderer.
  std::vector<std::string> argv = options_.launcher;
  argv.push_back(executable);
  argv.insert(argv.end(), options_.arguments.begin(), options_.arguments.end());
  std::string error;
  // Fail returns false, so the right side both records the error and gives the result.
  return process_.Launch(argv, options_.local_app_data, &error) || Fail(error);
}

bool SubProcess::Send(const std::string& line) {
  if (!process_.input_open())
    return Fail("the process's input is closed");
  std::string error;
  switch (process_.Write(line, BudgetFor(line.size()), &error)) {
    case PipedProcess::WriteResult::kWritten:
      return true;
    case PipedProcess::WriteResult::kFailed:
      return Fail(error);
    case PipedProcess::WriteResult::kTimedOut:
      break;
  }
  return Fail("the process took none of its input for " +
              FormatDuration(BudgetFor(line.size())));
}

// Only whole MiB count: with the default of 3 min, 2.5 MiB give 182 s, and anything below 1 MiB
// adds nothing.
std::chrono::milliseconds SubProcess::BudgetFor(size_t bytes) const {
  constexpr size_t kMiB = 1024 * 1024;
  return options_.hang_budget +
         kHangBudgetPerCarriedMiB * static_cast<int64_t>(bytes / kMiB);
}

std::string SubProcess::InProgress(uint64_t messages_before) const {
  std::string text;
  if (const uint64_t arrived = messages_received_ - messages_before)
    text += "; meanwhile " + std::to_string(arrived) + " process messages came";
  if (const size_t pending = lines_.pending_bytes())
    text += "; a line had begun, " + std::to_string(pending) +
            " bytes of it had come";
  // A type whose processes have all started stays in the map with a count of 0 and is not
  // mentioned.
  for (const auto& [type, count] : launched_) {
    if (count > 0) {
      text += "; " + std::to_string(count) + " " + type +
              " process(es) CEF launched had not started";
    }
  }
  return text.empty() ? "; nothing was under way" : text;
}

bool SubProcess::ReadUntil(Wanted wanted,
                           Json::Int64 id,
                           const std::string& what,
                           std::chrono::milliseconds budget) {
  // Drops the answer of an earlier call, so that what answer_ holds after a success was read by
  // this wait.
  answer_.reset();
  const uint64_t messages_before = messages_received_;
  // Every byte from the process is progress.
  Clock::time_point deadline = Clock::now() + budget;
  // Each round first handles the lines at hand, then looks for the exit and last at the deadline.
  // Lines written just before the process ended, or just before time ran out, thus still count.
  for (;;) {
    std::string& output = process_.output();
    const Clock::time_point read = Clock::now();
    if (!output.empty()) {
      deadline = read + budget;
      // While part of a line is pending, the new bytes continue it, and its earlier beginning is
      // kept.
      if (lines_.pending_bytes() == 0)
        line_began_ = read;
    }
    lines_.Append(output.data(), output.size());
    output.clear();
    std::string line;
    while (lines_.Next(line)) {
      line_ended_ = read;
      LineResult result = HandleLine(line, wanted, id, what);
      // The next line began in what was read last.
      line_began_ = read;
      // Lines behind the one that ends the wait stay in lines_; the next ReadUntil takes them up
      // before it polls.
      if (result != LineResult::kKeepReading)
        return result == LineResult::kFound;
      if (wanted == Wanted::kCondition && (*condition_)())
        return true;
    }
    if (process_.status()) {
      if (wanted == Wanted::kExit)
        return true;
      return Fail("the process ended with " + process_.status()->ToString() +
                  " while waiting for " + what);
    }

    // The cast drops fractions, so less than 1 ms left counts as no time left.
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (remaining.count() <= 0) {
      const std::string hang = "nothing came from the process for " +
                               FormatDuration(budget) + " while waiting for " +
                               what + InProgress(messages_before);
      // Only a wait for the exit kills a silent process. After other waits it is left alone, and
      // the caller can still use Wait.
      if (wanted == Wanted::kExit) {
        process_.Kill();
        process_.Reap(true);
        return Fail(hang + "; killed it");
      }
      return Fail(hang);
    }

    // With minutes left, a poll is given 20 ms, so that an exit is noticed soon even if the output
    // stays open; with 5 ms left it is given 5.
    process_.Poll(std::min(remaining, kReapInterval));
    process_.Drain();
    if (process_.Reap(false)) {
      // Output written just before the exit is still in the pipe, all of it.
      size_t had;
      // Repeats until a Drain adds nothing. The next round handles these lines before it looks at
      // the status, so an answer sent right before the exit is still found.
      do {
        had = process_.output().size();
        process_.Drain();
      } while (process_.output().size() > had);
    }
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
                  ": " + Quoted(line));
  }
  if (!standin::IsEvent(value)) {
    if (wanted == Wanted::kReady)
      return Failed("an answer before the ready event: " + Quoted(line));
    // Read through a const reference, a missing id gives null and is not added to value, which may
    // be kept as the answer. Null is not integral and so matches no call.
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
    return Failed("unexpected event while waiting for " + what + ": " +
                  Quoted(line));
  switch (type) {
    case standin::EventType::kMessage: {
      ProcessMessage message;
      // The failure message quotes line, not value, whose content may have been moved away by
      // then.
      if (!standin::ReadEvent(std::move(value), message))
        return Failed("malformed message event: " + Quoted(line));
      message.line_began = line_began_;
      message.line_ended = line_ended_;
      message.received = std::chrono::steady_clock::now();
      messages_.push_back(std::move(message));
      ++messages_received_;
      return LineResult::kKeepReading;
    }
    case standin::EventType::kSubprocess: {
      ChildProcess child;
      if (!standin::ReadEvent(value, child))
        return Failed("malformed subprocess event: " + Quoted(line));
      child.received = std::chrono::steady_clock::now();
      // Two launches and one start of a type leave 1, which InProgress reports as not yet started.
      // A start without a known launch leaves the count at 0, so that it cannot cancel a later
      // launch.
      if (child.state == "launch")
        ++launched_[child.process_type];
      else if (child.state == "start" && launched_[child.process_type] > 0)
        --launched_[child.process_type];
      child_processes_.push_back(std::move(child));
      return LineResult::kKeepReading;
    }
    case standin::EventType::kPopup: {
      Popup popup;
      if (!standin::ReadEvent(value, popup))
        return Failed("malformed popup event: " + Quoted(line));
      popups_.push_back(popup);
      return LineResult::kKeepReading;
    }
    case standin::EventType::kShutdown: {
      standin::ShutdownEvent shutdown;
      if (!standin::ReadEvent(value, shutdown))
        return Failed("malformed shutdown event: " + Quoted(line));
      (shutdown.done ? shutdown_finished_ : shutdown_began_) = true;
      // The peak is taken only from the event that reports the shutdown as done; the one for its
      // beginning leaves the value at 0.
      if (shutdown.done)
        browser_peak_bytes_ = shutdown.peak_bytes;
      return LineResult::kKeepReading;
    }
    case standin::EventType::kReady: {
      standin::ReadyEvent ready;
      // Outside Start, a ready event leaves the switch and fails the wait as an unexpected event.
      if (wanted != Wanted::kReady)
        break;
      if (!standin::ReadEvent(value, ready))
        return Failed("malformed ready event: " + Quoted(line));
      process_type_ = ready.process_type;
      utf8_steps_ = ready.utf8_steps;
      return LineResult::kFound;
    }
  }
  return Failed("unexpected event while waiting for " + what + ": " +
                Quoted(line));
}

void SubProcess::CloseOutput() {
  process_.CloseOutput();
  lines_.TakeRest();
}

SubProcess::LineResult SubProcess::Failed(const std::string& message) {
  Fail(message);
  return LineResult::kFailed;
}

// Replaces the previous error and always returns false, so that callers can return its result
// directly. Of 5000 bytes of error output, the last 2000 are quoted, from offset 3000 on; shorter
// output is quoted whole.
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
