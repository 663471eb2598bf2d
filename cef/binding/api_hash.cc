/*
 * Compares the hash the loaded libcef reports with the one this build expects.
 */
#include "cef/binding/api_hash.h"

#include <cstring>

#include "cef/binding/capi/version.h"

namespace cef_binding {

bool LoadedLibraryMatches(std::FILE* out) {
  const char* loaded = cef_api_hash(0);
  // A null answer counts as a mismatch and is tested first, since strcmp must not receive it.
  if (loaded && std::strcmp(loaded, kBuiltApiHash) == 0) {
    return true;
  }
  std::fprintf(out,
               "render: the %s beside it has API hash %s, but render "
               "was built for API hash %s (CEF 3.2454.1344); a libcef of "
               "another API would crash it, so it stops here.\n",
               kLibraryName, loaded ? loaded : "(none)", kBuiltApiHash);
  // Flushed so that the message is out before the process stops.
  std::fflush(out);
  return false;
}

}  // namespace cef_binding
