/*
 * File helpers on POSIX calls and streams that report failure by returning false.
 */
#include "host/files.h"

#include <errno.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace host {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}

bool MakeFolders(const std::string& path) {
  // The search starts at 1 to skip a leading slash: "/a/b/c" creates "/a", then "/a/b", and leaves
  // "c" to the caller.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
      return false;
  }
  return true;
}

}  // namespace

bool RemoveRecursively(const std::string& path) {
  struct stat info;
  // lstat looks at a link itself, so a dangling link still counts as present. A path already gone
  // is success.
  if (lstat(path.c_str(), &info) != 0)
    return errno == ENOENT;
  // FTW_DEPTH visits contents before their folder, which must be empty to be removed; FTW_PHYS
  // keeps the walk from following links out of the tree.
  return nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool WriteFile(const std::string& path, const std::string& contents) {
  if (!MakeFolders(path))
    return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << contents;
  // Flushing first brings out write errors still held back by the buffer.
  return static_cast<bool>(file.flush());
}

bool ReadFile(const std::string& path, std::string* contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  contents->assign(std::istreambuf_iterator<char>(file),
                   std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace host
