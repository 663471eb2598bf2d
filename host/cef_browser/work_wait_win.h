#ifndef HOST_CEF_BROWSER_WORK_WAIT_WIN_H_
#define HOST_CEF_BROWSER_WORK_WAIT_WIN_H_

#include <stdint.h>
#include <windows.h>

namespace host {

class ChildProcessWatcher;

// The processor time PROCESS has used, in 100 ns units; 0 when it cannot be
// had.
uint64_t ProcessorTime(HANDLE process);

// Waits until DONE is signalled while this process or, with WATCHER, the
// children it sees do work (see HangWatch); false when the wait hung.
bool WaitWhileWorking(HANDLE done, ChildProcessWatcher* watcher);

}  // namespace host

#endif  // HOST_CEF_BROWSER_WORK_WAIT_WIN_H_
