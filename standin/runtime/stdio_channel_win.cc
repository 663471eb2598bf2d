/*
 * Supplies the Windows side of the standard streams.
 */
#include "standin/runtime/stdio_channel.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace standin {

void PrepareStandardStreams() {
  // In text mode the C runtime would write each "\n" as "\r\n".
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

size_t ReadStandardInput(char* buffer, size_t size) {
  DWORD got = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer,
                static_cast<DWORD>(size), &got, nullptr)) {
    // A pipe closed by its writer also ends here.
    return 0;
  }
  return got;
}

}  // namespace standin
