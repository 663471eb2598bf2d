#ifndef CEF_BINDING_API_HASH_H_
#define CEF_BINDING_API_HASH_H_

#include <cstdio>

namespace cef_binding {

// The platform API hash of the libcef these declarations describe:
// 3.2454.1344 for Windows. The hash is computed from the API headers of one
// platform, with no word of the processor, so the 32-bit and 64-bit
// libraries of that build answer the same.
inline constexpr char kBuiltApiHash[] = "66b3cacab3812623bf9f2ecf96847f222ce8869e";

// The exit code of a process whose libcef does not match.
inline constexpr int kApiMismatchExitCode = 70;

// True when the loaded libcef answers kBuiltApiHash; otherwise prints both
// hashes to |out| and returns false.
bool LoadedLibraryMatches(std::FILE* out);

}  // namespace cef_binding

#endif  // CEF_BINDING_API_HASH_H_
