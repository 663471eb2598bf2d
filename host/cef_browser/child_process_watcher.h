#ifndef HOST_CEF_BROWSER_CHILD_PROCESS_WATCHER_H_
#define HOST_CEF_BROWSER_CHILD_PROCESS_WATCHER_H_

#include <stdint.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace host {

class BrowserChannel;

// Sees every process this one starts, and those they start, begin and end,
// through a job object that this process joins: reports each with its id,
// the type CEF launched it as and, at its end, its exit code and its peak
// working set.
//
// CEF names each sub-process's type when it launches it (Launching); the
// launch's mark on the command line tells which process the job reports is
// which. A new process writes its command line itself, at its first run, so
// a child is watched from its start on and its start reported once its
// command line can be read, however late that is.
class ChildProcessWatcher {
 public:
  // The switch that marks a launch: --cef-browser-launch=N.
  static constexpr char kLaunchSwitch[] = "cef-browser-launch";

  explicit ChildProcessWatcher(BrowserChannel* channel);
  ChildProcessWatcher(const ChildProcessWatcher&) = delete;
  ChildProcessWatcher& operator=(const ChildProcessWatcher&) = delete;

  // Joins the job and starts watching; false when the system refuses.
  bool Start();

  // CEF is about to launch a sub-process of TYPE: the value of kLaunchSwitch
  // to give it.
  std::string Launching(const std::string& type);

  // Waits until every process seen has ended, at most TIMEOUT_MS; false
  // when some still run.
  bool WaitForChildren(DWORD timeout_ms);

  // A child's end, as reported.
  struct End {
    DWORD pid = 0;
    std::string type;
    DWORD exit_code = 0;
  };
  // The ends reported since the last call.
  std::vector<End> TakeEnds();

  // Reports each process that still runs as left behind ("left"), from text
  // made at its start: safe in a process whose other threads may hold the
  // C library's locks.
  void ReportStillRunning();

 private:
  struct Child {
    HANDLE process = nullptr;
    std::string type;
    bool start_reported = false;
    // The "left" line, made when the start is reported.
    std::string left_line;
  };

  static DWORD WINAPI WatchThread(void* watcher);
  void Watch();
  void Started(DWORD pid);
  void Ended(DWORD pid);
  // Reports the start of each child whose command line can now be read.
  void ReportStarts();
  // Reports PID's start once its command line can be read; ENDED: it has
  // ended, so now or never.
  void ReportStart(DWORD pid, bool ended);
  bool AnyStartUnreported();
  // The type CEF launched COMMAND_LINE's process as; its own --type for a
  // process CEF did not launch. Under the lock.
  std::string TypeOf(const std::u16string& command_line);
  void Report(const char* state,
              DWORD pid,
              const Child& child,
              DWORD code,
              uint64_t peak_bytes = 0);

  BrowserChannel* const channel_;
  HANDLE job_ = nullptr;
  HANDLE port_ = nullptr;
  CRITICAL_SECTION lock_;
  std::map<DWORD, Child> children_;
  std::map<std::string, std::string> launches_;
  int next_launch_ = 1;
  std::vector<End> ends_;
  // Set while no child runs.
  HANDLE none_running_;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_CHILD_PROCESS_WATCHER_H_
