#include "standin/runtime/stdio_channel.h"

#include <signal.h>

namespace standin {

void PrepareStandardStreams() {
  // As Chromium's processes do: a closed pipe is an error of the write.
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace standin
