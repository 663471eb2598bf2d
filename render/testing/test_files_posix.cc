/*
 * Provides the path, sparse-file and shell helpers through POSIX calls.
 */
#include "render/testing/test_files.h"

#include <unistd.h>

#include <cstdlib>

#include "base/utf8.h"

namespace qel_cef {

std::filesystem::path NativePath(const std::u16string& path) {
  return std::filesystem::path(vorel::EncodeUtf8(path));
}

bool ExtendSparse(const std::filesystem::path& path, uint64_t size) {
  return truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

std::u16string ShortReadFilePath() {
  return u"/sys/kernel/uevent_seqnum";
}

bool StartShell(const std::string& script) {
  // With & the outer shell returns at once, so a status of 0 says that the script was launched,
  // not that it succeeded.
  const std::string command = "(" + script + ") </dev/null >/dev/null 2>&1 &";
  return std::system(command.c_str()) == 0;
}

std::string ShellPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace qel_cef
