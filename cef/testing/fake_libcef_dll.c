/* A libcef.dll of another API: it answers another platform hash, and every
   other export it has (all of those render.exe imports) ends the process
   with 99, since a binding that checks the hash first never calls one. */

#include <stdio.h>
#include <stdlib.h>

__declspec(dllexport) const char* cef_api_hash(int entry) {
  return entry == 0 ? "0000000000000000000000000000000000000000" : "";
}

void fake_unexpected_call(void) {
  fputs("fake libcef.dll: an export other than cef_api_hash was called\n",
        stderr);
  exit(99);
}
