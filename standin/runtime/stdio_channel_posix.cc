#include "standin/runtime/stdio_channel.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace standin {

void PrepareStandardStreams() {
  // As Chromium's processes do: a closed pipe is an error of the write.
  signal(SIGPIPE, SIG_IGN);
}

size_t ReadStandardInput(char* buffer, size_t size) {
  ssize_t got;
  do {
    got = read(STDIN_FILENO, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

}  // namespace standin
