#ifndef HOST_CEF_BROWSER_PEAK_MEMORY_WIN_H_
#define HOST_CEF_BROWSER_PEAK_MEMORY_WIN_H_

#include <stdint.h>
#include <windows.h>

// After windows.h, which it needs.
#include <psapi.h>

namespace host {

// The largest working set PROCESS has had, in bytes; 0 when the system
// does not say.
inline uint64_t PeakWorkingSetBytes(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(process, &counters, sizeof(counters)))
    return 0;
  return counters.PeakWorkingSetSize;
}

}  // namespace host

#endif  // HOST_CEF_BROWSER_PEAK_MEMORY_WIN_H_
