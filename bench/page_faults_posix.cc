/*
 * Reads the count that getrusage keeps for the whole process, every thread included.
 */
#include "bench/page_faults.h"

#include <sys/resource.h>

namespace bench {

int64_t MinorPageFaults() {
  rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0)
    return -1;
  return usage.ru_minflt;
}

}  // namespace bench
