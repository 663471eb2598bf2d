#include "bench/page_faults.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace bench {

int64_t MinorPageFaults() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  // A running process has always taken faults; Wine counts none.
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ||
      counters.PageFaultCount == 0) {
    return -1;
  }
  return counters.PageFaultCount;
}

}  // namespace bench
