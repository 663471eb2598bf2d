// rand_s is declared only with this.
#define _CRT_RAND_S

#include "host/cef_browser/script_id.h"

#include <stdio.h>
#include <stdlib.h>

namespace host {

std::string NewScriptId() {
  std::string id;
  for (int i = 0; i < 4; ++i) {
    unsigned int word = 0;
    // rand_s fails only when the system's generator does: then the process
    // cannot keep its promise and ends.
    if (rand_s(&word) != 0)
      abort();
    char hex[9];
    snprintf(hex, sizeof(hex), "%08x", word);
    id += hex;
  }
  return id;
}

}  // namespace host
