#ifndef HOST_WINE_PATHS_H_
#define HOST_WINE_PATHS_H_

#include <stddef.h>

#include <string>
#include <vector>

namespace host {

// The Windows path under which a Wine program sees the absolute POSIX path
// PATH: Wine's drive Z: is the root, so /tmp/a b is Z:\tmp\a b.
std::string WindowsPathUnderWine(const std::string& path);

// The longest command line a Windows program can be given, in UTF-16 units
// (32767 with its end).
inline constexpr size_t kMaxWindowsCommandLine = 32766;

// The length, in UTF-16 units, of the command line that runs PROGRAM (a
// POSIX path) with ARGUMENTS under Wine: each word as Windows quotes it,
// one blank between words.
size_t WindowsCommandLineLength(const std::string& program,
                                const std::vector<std::string>& arguments);

// The URL a scenario names with TEXT: TEXT itself when it starts with a
// scheme (data:, about:, http:...); otherwise TEXT is a file's path, relative
// to BASE_FOLDER unless absolute, made a file: URL as a Wine program sees it
// (UNDER_WINE) or as a POSIX program does.
std::string PageUrl(const std::string& text,
                    const std::string& base_folder,
                    bool under_wine);

// The local application-data folder of the Wine prefix PREFIX,
// PREFIX/drive_c/users/<user>/AppData/Local, found on disk; empty when the
// prefix has none (not created yet).
std::string WineLocalAppDataFolder(const std::string& prefix);

}  // namespace host

#endif  // HOST_WINE_PATHS_H_
