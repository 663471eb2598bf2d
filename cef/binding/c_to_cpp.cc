/*
 * Prints one fixed message with fprintf, which does not throw, as noexcept demands.
 */
#include "cef/binding/c_to_cpp.h"

#include <cstdio>

namespace cef_binding {

void ReportForeignObject() noexcept {
  std::fprintf(stderr,
               "render: an object libcef did not make cannot be passed to "
               "libcef; it was not passed\n");
}

}  // namespace cef_binding
