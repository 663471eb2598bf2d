#include "cef/binding/no_throw.h"

#include <cstdio>

namespace cef_binding {

// The exception's text is not printed: it may quote data the page saw.
void ReportStoppedException(const char* slot) noexcept {
  std::fprintf(stderr, "render: an exception was stopped in %s\n", slot);
}

}  // namespace cef_binding
