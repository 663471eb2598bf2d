#include "render/store/read_whole_file.h"

#include <stdio.h>
#include <sys/stat.h>

#include <memory>

#include "base/utf8.h"

namespace {

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using ScopedFile = std::unique_ptr<FILE, FileCloser>;

// The size that the metadata of |path| reports. Only regular files count, as
// on Windows, where a folder cannot be opened as a file.
bool GetDirectoryEntrySize(const std::string& path, uint64_t* size) {
  struct stat entry;
  if (stat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode))
    return false;
  *size = static_cast<uint64_t>(entry.st_size);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::u16string& path, std::string* contents) {
  const std::string native_path = vorel::EncodeUtf8(path);
  ScopedFile file(fopen(native_path.c_str(), "rb"));
  if (!file)
    return false;
  uint64_t size = 0;
  if (!GetDirectoryEntrySize(native_path, &size) || size >= kReadWholeFileLimit)
    return false;
  contents->resize(static_cast<size_t>(size));
  if (contents->empty())
    return true;
  return fread(&(*contents)[0], 1, contents->size(), file.get()) ==
         contents->size();
}
