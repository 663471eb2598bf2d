#include "cef/binding/null_checks.h"

#include <atomic>
#include <cstdio>

namespace cef_binding {

namespace {

// Whether |slot| (a slot's __func__, one array a slot) reports for the first
// time. Past as many slots as the binding has, nothing more is reported.
bool FirstReportOf(const char* slot) {
  static std::atomic<const char*> reported[64];
  for (std::atomic<const char*>& entry : reported) {
    const char* seen = nullptr;
    if (entry.compare_exchange_strong(seen, slot)) {
      return true;
    }
    if (seen == slot) {
      return false;
    }
  }
  return false;
}

}  // namespace

void ReportNull(const char* slot, const char* parameter) noexcept {
  if (!kReportsNulls || !FirstReportOf(slot)) {
    return;
  }
  std::fprintf(stderr,
               "render: libcef passed a null |%s| to %s, which answered its "
               "neutral value (reported once a slot)\n",
               parameter, slot);
}

}  // namespace cef_binding
