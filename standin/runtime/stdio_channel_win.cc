#include "standin/runtime/stdio_channel.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace standin {

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace standin
