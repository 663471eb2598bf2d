#ifndef BENCH_PAGE_FAULTS_H_
#define BENCH_PAGE_FAULTS_H_

#include <cstdint>

namespace bench {

// Page faults the process has taken so far that needed no disk read (minor
// faults on Linux; every fault Windows counts, which are mostly such), or -1
// when the system does not count them.
int64_t MinorPageFaults();

}  // namespace bench

#endif  // BENCH_PAGE_FAULTS_H_
