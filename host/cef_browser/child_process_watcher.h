#ifndef HOST_CEF_BROWSER_CHILD_PROCESS_WATCHER_H_
#define HOST_CEF_BROWSER_CHILD_PROCESS_WATCHER_H_

#include <windows.h>

#include <map>
#include <string>

namespace cef_browser {

class Channel;

// Sees every process this one starts, and those they start, begin and end,
// through a job object that this process joins: reports each with its id,
// its --type and, at its end, its exit code.
class ChildProcessWatcher {
 public:
  explicit ChildProcessWatcher(Channel* channel);
  ChildProcessWatcher(const ChildProcessWatcher&) = delete;
  ChildProcessWatcher& operator=(const ChildProcessWatcher&) = delete;

  // Joins the job and starts watching; false when the system refuses.
  bool Start();

  // Waits until every process seen has ended, at most TIMEOUT_MS; false
  // when some still run.
  bool WaitForChildren(DWORD timeout_ms);

 private:
  struct Child {
    HANDLE process = nullptr;
    std::string type;
  };

  static DWORD WINAPI WatchThread(void* watcher);
  void Watch();
  void Started(DWORD pid);
  void Ended(DWORD pid);
  void Report(const char* state, DWORD pid, const Child& child, DWORD code);

  Channel* const channel_;
  HANDLE job_ = nullptr;
  HANDLE port_ = nullptr;
  CRITICAL_SECTION lock_;
  std::map<DWORD, Child> children_;
  // Set while no child runs.
  HANDLE none_running_;
};

}  // namespace cef_browser

#endif  // HOST_CEF_BROWSER_CHILD_PROCESS_WATCHER_H_
