#ifndef HOST_PIPED_PROCESS_H_
#define HOST_PIPED_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace host {

// How a process ended.
struct ExitStatus {
  // Whether CODE is the process's exit code (false: it died by a signal and
  // SIGNAL_NUMBER says which).
  bool exited = true;
  // 0..255: a unix parent sees an exit code modulo 256, so -1 appears as
  // 255. A Windows program's code seen through Wine is the same, except that
  // a code whose low byte is 0 and that is not 0 itself (256, 512, 65536,
  // -256) arrives as 1.
  int code = 0;
  int signal_number = 0;

  // Whether the process exited with CODE taken modulo 256 (what a unix
  // program's parent sees; see `code` for Wine).
  bool ExitedWith(int expected_code) const;
  // "exit code 3", "exit code 255 (-1)" or "signal 11 (Segmentation fault)".
  std::string ToString() const;
};

// A child process with pipes on its standard input, output and error, in a
// process group of its own: the plumbing under SubProcess. Its output is
// collected as it comes, its error output kept whole. Not thread-safe.
class PipedProcess {
 public:
  PipedProcess() = default;
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;
  // Kills a process that is still running.
  ~PipedProcess();

  // Starts ARGV[0] (found on PATH) with ARGV and the parent's environment,
  // XDG_DATA_HOME replaced by LOCAL_APP_DATA when that is set. False with
  // ERROR when it cannot be started.
  bool Launch(const std::vector<std::string>& argv,
              const std::string& local_app_data,
              std::string* error);

  bool running() const { return pid_ > 0; }
  bool input_open() const { return input_fd_ >= 0; }
  bool output_open() const { return output_fd_ >= 0; }

  enum class WriteResult { kWritten, kFailed, kTimedOut };
  // Writes DATA whole, waiting for room until DEADLINE. kFailed with ERROR
  // when the pipe failed (the process is reaped if it ended).
  WriteResult Write(const std::string& data,
                    std::chrono::steady_clock::time_point deadline,
                    std::string* error);

  // Waits until output or error output comes, or at most WAIT.
  void Poll(std::chrono::milliseconds wait);
  // Reads what has come on the two pipes; false once the output is closed.
  bool Drain();
  // Whether the process has ended, waiting for it when BLOCK; its status
  // is then status().
  bool Reap(bool block);
  // Kills the process and everything in its group.
  void Kill();

  void CloseInput();
  // Stops reading the output and drops what was not taken.
  void CloseOutput();

  // The output read and not yet taken.
  std::string& output() { return output_; }
  // Everything the process wrote to its standard error so far.
  const std::string& error_output() const { return error_output_; }
  const std::optional<ExitStatus>& status() const { return status_; }

 private:
  pid_t pid_ = -1;
  int input_fd_ = -1;
  int output_fd_ = -1;
  int error_fd_ = -1;
  std::string output_;
  std::string error_output_;
  std::optional<ExitStatus> status_;
};

}  // namespace host

#endif  // HOST_PIPED_PROCESS_H_
