#include "standin/runtime/channel.h"

#include <signal.h>

namespace cef_runtime {

void PrepareStandardStreams() {
  // As Chromium's processes do: a closed pipe is an error of the write.
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace cef_runtime
