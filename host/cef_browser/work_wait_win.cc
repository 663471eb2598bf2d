#include "host/cef_browser/work_wait_win.h"

#include "host/cef_browser/child_process_watcher.h"
#include "host/cef_browser/hang_watch.h"

namespace host {

namespace {

// How often a wait looks at the work done.
constexpr DWORD kLookMs = 1000;

uint64_t Ticks(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) |
         time.dwLowDateTime;
}

uint64_t WorkSeen(ChildProcessWatcher* watcher) {
  return ProcessorTime(GetCurrentProcess()) +
         (watcher ? watcher->ChildrenWork() : 0);
}

}  // namespace

uint64_t ProcessorTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
    return 0;
  return Ticks(kernel) + Ticks(user);
}

bool WaitWhileWorking(HANDLE done, ChildProcessWatcher* watcher) {
  HangWatch watch(0, WorkSeen(watcher));
  // Milliseconds since the wait began, across a wrap of GetTickCount.
  uint64_t waited = 0;
  DWORD last = GetTickCount();
  while (WaitForSingleObject(done, kLookMs) == WAIT_TIMEOUT) {
    const DWORD now = GetTickCount();
    waited += now - last;
    last = now;
    if (watch.Hung(waited, WorkSeen(watcher)))
      return false;
  }
  return true;
}

}  // namespace host
