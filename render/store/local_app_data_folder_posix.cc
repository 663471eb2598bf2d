/*
 * Finds the user's data folder in the environment or the password database, as bytes, then
 * converts it to UTF-16 and ends it with a separator. The sources are reached through
 * HomeFolderFunctions, so a caller can put others in their place.
 */
#include "render/store/local_app_data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/utf8.h"
#include "render/store/path_separator.h"

namespace {

// Growth stops here: from 1024 bytes, ten doublings reach 1 MiB, and ERANGE at that size counts as
// failure.
constexpr size_t kMaxPasswdBuffer = 1 << 20;

const char* GetEnv(const char* name) {
  return std::getenv(name);
}

std::string PasswdHome() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? suggested : 1024);
  passwd entry;
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(),
                             &found)) == ERANGE &&
         buffer.size() < kMaxPasswdBuffer) {
    buffer.resize(buffer.size() * 2);
  }
  // A user without an entry gives error 0 and a null result, so both are checked.
  if (error != 0 || !found || !found->pw_dir) {
    return std::string();
  }
  // The text lies in the local buffer; the returned string copies it before the buffer goes.
  return found->pw_dir;
}

bool IsAbsolute(const char* path) {
  return path && path[0] == '/';
}

// The home must not be empty, as back() is read; callers pass absolute paths only.
std::string DataHomeUnder(const std::string& home) {
  return home + (home.back() == '/' ? "" : "/") + ".local/share";
}

// $XDG_DATA_HOME when absolute, else $HOME/.local/share, else the same under
// the home folder of the password database.
std::string FindDataHome(const HomeFolderFunctions& functions) {
  const char* data_home = functions.get_env("XDG_DATA_HOME");
  if (IsAbsolute(data_home)) {
    return data_home;
  }
  const char* home = functions.get_env("HOME");
  if (IsAbsolute(home)) {
    return DataHomeUnder(home);
  }
  std::string passwd_home = functions.passwd_home();
  if (IsAbsolute(passwd_home.c_str())) {
    return DataHomeUnder(passwd_home);
  }
  return std::string();
}

}  // namespace

const HomeFolderFunctions kHomeFolderFunctions = {GetEnv, PasswdHome};

std::u16string ResolveLocalAppDataFolder(const HomeFolderFunctions& functions) {
  std::u16string folder = vorel::DecodeUtf8(FindDataHome(functions));
  // Empty stays empty: a lone separator would name the root folder.
  if (!folder.empty() && folder.back() != kPathSeparator) {
    folder += kPathSeparator;
  }
  return folder;
}

std::u16string ResolveLocalAppDataFolder() {
  return ResolveLocalAppDataFolder(kHomeFolderFunctions);
}
