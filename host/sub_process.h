#ifndef HOST_SUB_PROCESS_H_
#define HOST_SUB_PROCESS_H_

#include <stdint.h>

#include <stddef.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "host/piped_process.h"
#include "standin/channel/line_reader.h"
#include "standin/channel/protocol.h"

namespace host {

// How long a wait goes on without progress before it counts as a hang, and
// how much longer for each MiB a step carries: a page's long relay crosses
// silent stages (Chromium's own IPC under Wine among them) whose time grows
// with it.
constexpr std::chrono::milliseconds kDefaultHangBudget =
    std::chrono::minutes(3);
constexpr std::chrono::milliseconds kHangBudgetPerCarriedMiB =
    std::chrono::seconds(1);

// What to start and how to talk to it.
struct SubProcessOptions {
  // Path of the sub-process executable.
  std::string executable;
  // Command prefix that runs the executable, e.g. {"tools/wine_run.sh",
  // PREFIX}; empty: the executable runs directly.
  std::vector<std::string> launcher;
  // CEF-style switches, e.g. "--type=renderer".
  std::vector<std::string> arguments;
  // Given to the child as XDG_DATA_HOME; empty: the environment is inherited
  // unchanged. A Windows program under Wine ignores it: its folder is the
  // prefix's own (WineLocalAppDataFolder).
  std::string local_app_data;
  // How long a wait (for the ready event, an answer, an event, the exit or
  // room for input) goes on while nothing comes from the process on the
  // channel and it takes none of its input. A process at work is waited for
  // however long its work takes; only one that hangs meets this.
  std::chrono::milliseconds hang_budget = kDefaultHangBudget;
};

// A process message the sub-process reported sending.
struct ProcessMessage : standin::MessageEvent {
  // When the first bytes of its line came, when the line's end came, and
  // when the host had read it.
  std::chrono::steady_clock::time_point line_began;
  std::chrono::steady_clock::time_point line_ended;
  std::chrono::steady_clock::time_point received;
};

// A sub-process that a real browser process reports (see
// standin::SubprocessEvent). The type of a process CEF did not launch is
// empty.
struct ChildProcess : standin::SubprocessEvent {
  // When the host read the report.
  std::chrono::steady_clock::time_point received;
};

// A popup that a page in a real browser process opened: its own browser
// number, and the number of the browser whose page opened it.
using Popup = standin::PopupEvent;

// The channel's client: a sub-process started with the channel on its
// standard input and output, whose answers and events it reads; its
// standard error is captured for failure messages. A wait ends when what it
// waits for comes, never by the clock while the process makes progress; a
// process that hangs (see SubProcessOptions::hang_budget) or crashes fails
// the call with an error() that says what was under way. Not thread-safe.
class SubProcess {
 public:
  explicit SubProcess(SubProcessOptions options);
  SubProcess(const SubProcess&) = delete;
  SubProcess& operator=(const SubProcess&) = delete;
  // Kills a process that is still running.
  ~SubProcess();

  // Starts the process and waits for its `ready` event. False with error()
  // when it cannot be started or ends or stalls before it is ready; when it
  // ended, Wait() still reports how.
  bool Start();

  // Gives COMMAND the next id, sends it and waits for the answer with that id,
  // keeping the process messages that arrive meanwhile. The answer is
  // returned whether it is ok or not; nullopt with error() when the channel
  // fails (a hang, the process ended, an unreadable line). CARRIED_BYTES:
  // what the step moves besides the command itself, such as a page's relay,
  // for which the hang budget grows.
  std::optional<Json::Value> Call(Json::Value command,
                                  size_t carried_bytes = 0);

  // Calls COMMAND every 100 ms until its answer satisfies DONE, such as
  // until a page has loaded what a step waits for, and returns the last
  // answer. While the answers change or process messages come, it goes on;
  // when neither happened for the hang budget, it gives up with error()
  // saying so and returns the last answer, which DONE does not accept.
  std::optional<Json::Value> CallUntil(
      const Json::Value& command,
      const std::function<bool(const Json::Value& answer)>& done);

  // Sends LINE exactly as given (a newline is added) and waits for the next
  // answer, whatever its id. For lines that are not well-formed commands.
  std::optional<Json::Value> CallRaw(const std::string& line);

  // Reads answers and events until DONE holds (it is asked after each line),
  // such as until an event came; false with error() as a call fails, WHAT
  // naming the awaited in it.
  bool WaitFor(const std::function<bool()>& done, const std::string& what);

  // The process messages received so far, in order; clears them.
  std::vector<ProcessMessage> TakeMessages();

  // The sub-processes a browser process reported so far, in order; clears
  // them.
  std::vector<ChildProcess> TakeChildProcesses();

  // The popups a browser process reported so far, in order; clears them.
  std::vector<Popup> TakePopups();

  // Whether a browser process said it began to shut CEF down, and whether
  // it said it was through: a process that ends between the two ended in
  // CEF's shutdown.
  bool shutdown_began() const { return shutdown_began_; }
  bool shutdown_finished() const { return shutdown_finished_; }
  // The browser process's largest working set, in bytes, as it said when
  // it was through with CEF's shutdown; 0 before.
  uint64_t browser_peak_bytes() const { return browser_peak_bytes_; }

  // Sends `exit` with CODE and waits as Wait() does.
  std::optional<ExitStatus> Exit(int code);

  // Closes the process's input and waits for it to end, keeping the process
  // messages it sends meanwhile. A process that hangs is killed and the
  // result is nullopt with error().
  std::optional<ExitStatus> Wait();

  // Stops reading the process's output and closes it, as a browser process
  // that has gone away does; later calls fail once the process ends.
  void CloseOutput();

  // The `process_type` of the ready event.
  const std::string& process_type() const { return process_type_; }
  // The conversion steps a stand-in process runs (its ready event's
  // `utf8_steps`); empty for a real browser process.
  const std::string& utf8_steps() const { return utf8_steps_; }
  // What went wrong last, with the tail of the process's error output.
  const std::string& error() const { return error_; }
  // Everything the process wrote to its standard error so far.
  const std::string& error_output() const { return process_.error_output(); }

 private:
  enum class Wanted { kReady, kAnswer, kAnyAnswer, kCondition, kExit };
  enum class LineResult { kKeepReading, kFound, kFailed };

  bool Launch();
  // Writes DATA, whole lines with their "\n".
  bool Send(const std::string& data);
  // Reads until WANTED arrives (for kAnswer: the answer with ID; for
  // kCondition: until condition_ holds), the process ends or it makes no
  // progress for BUDGET. False with error_ set unless kExit was reached.
  bool ReadUntil(Wanted wanted,
                 Json::Int64 id,
                 const std::string& what,
                 std::chrono::milliseconds budget);
  // The hang budget of a step that carries BYTES.
  std::chrono::milliseconds BudgetFor(size_t bytes) const;
  // What was under way when a wait that began with MESSAGES_BEFORE process
  // messages read gave up: "; meanwhile ...", or that nothing was.
  std::string InProgress(uint64_t messages_before) const;
  // Handles one line of output.
  LineResult HandleLine(const std::string& line,
                        Wanted wanted,
                        Json::Int64 id,
                        const std::string& what);
  // Sets error_ to MESSAGE and the tail of the error output; false.
  bool Fail(const std::string& message);
  LineResult Failed(const std::string& message);

  SubProcessOptions options_;
  PipedProcess process_;
  standin::LineReader lines_;
  // When the first bytes of the line being read came, and its end.
  std::chrono::steady_clock::time_point line_began_;
  std::chrono::steady_clock::time_point line_ended_;
  std::optional<Json::Value> answer_;
  std::vector<ProcessMessage> messages_;
  std::vector<ChildProcess> child_processes_;
  std::vector<Popup> popups_;
  // Every process message read, for the error of a wait they held up.
  uint64_t messages_received_ = 0;
  // The sub-processes a browser process said CEF launched and that have not
  // started yet, by type.
  std::map<std::string, int> launched_;
  // The condition of a kCondition wait.
  const std::function<bool()>* condition_ = nullptr;
  bool shutdown_began_ = false;
  bool shutdown_finished_ = false;
  uint64_t browser_peak_bytes_ = 0;
  std::string process_type_;
  std::string utf8_steps_;
  std::string error_;
  Json::Int64 next_id_ = 1;
};

}  // namespace host

#endif  // HOST_SUB_PROCESS_H_
