/*
 * Switches stdin and stdout to binary, so bytes pass without line-end translation.
 */
#include "standin/runtime/channel.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace cef_runtime {

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace cef_runtime
