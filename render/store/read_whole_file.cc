/*
 * Reads a whole file into a string: failures before the read return with the string untouched,
 * then the string is resized and one fread fills it, while ScopedFile closes the file on each
 * path.
 */
#include "render/store/read_whole_file.h"

#include <memory>

namespace {

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using ScopedFile = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool ReadWholeFile(const std::u16string& path, std::string* contents) {
  ScopedFile file(internal::OpenForSharedReading(path));
  if (!file)
    return false;
  uint64_t size = 0;
  if (!internal::GetDirectoryEntrySize(path, &size) ||
      size >= kReadWholeFileLimit)
    return false;
  contents->resize(static_cast<size_t>(size));
  if (contents->empty())
    return true;
  return fread(&(*contents)[0], 1, contents->size(), file.get()) ==
         contents->size();
}
