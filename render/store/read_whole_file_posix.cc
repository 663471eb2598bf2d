#include "render/store/read_whole_file.h"

#include <sys/stat.h>

#include "base/utf8.h"

namespace internal {

// stdio shares files on POSIX: others may read and write them meanwhile.
FILE* OpenForSharedReading(const std::u16string& path) {
  return fopen(vorel::EncodeUtf8(path).c_str(), "rb");
}

// Only regular files count, as on Windows, where a folder cannot be opened as
// a file.
bool GetDirectoryEntrySize(const std::u16string& path, uint64_t* size) {
  struct stat entry;
  if (stat(vorel::EncodeUtf8(path).c_str(), &entry) != 0 ||
      !S_ISREG(entry.st_mode))
    return false;
  *size = static_cast<uint64_t>(entry.st_size);
  return true;
}

}  // namespace internal
