/*
 * Leaves the standard streams alone, as POSIX has no text mode.
 */
#include "cef/runtime/channel.h"

namespace cef_runtime {

void PrepareStandardStreams() {}

}  // namespace cef_runtime
