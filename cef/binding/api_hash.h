#ifndef CEF_BINDING_API_HASH_H_
#define CEF_BINDING_API_HASH_H_

#include <cstdio>

namespace cef_binding {

// The platform API hashes of libcef 3.2454.1344. Each is computed from the
// API headers of one platform, with no word of the processor, so the 32-bit
// and 64-bit libraries of a platform answer the same.
inline constexpr char kWindowsApiHash[] =
    "66b3cacab3812623bf9f2ecf96847f222ce8869e";
inline constexpr char kLinuxApiHash[] =
    "4cfe16540ae76324a0d3ab1a58cf5c817cc85c0f";

// The hash this build checks for, and the file name of its library.
#if defined(_WIN32)
inline constexpr const char* kBuiltApiHash = kWindowsApiHash;
inline constexpr char kLibraryName[] = "libcef.dll";
#else
inline constexpr const char* kBuiltApiHash = kLinuxApiHash;
inline constexpr char kLibraryName[] = "libcef.so";
#endif

// The exit code of a process whose libcef does not match.
inline constexpr int kApiMismatchExitCode = 70;

// True when the loaded libcef answers kBuiltApiHash; otherwise prints both
// hashes to |out| and returns false.
bool LoadedLibraryMatches(std::FILE* out);

}  // namespace cef_binding

#endif  // CEF_BINDING_API_HASH_H_
