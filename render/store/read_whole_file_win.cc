#include "render/store/read_whole_file_win.h"
#include "render/store/read_whole_file.h"

#include <share.h>
#include <stdio.h>
#include <windows.h>

#include <memory>

namespace qel_cef {

namespace {

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using ScopedFile = std::unique_ptr<FILE, FileCloser>;

// Windows wide strings hold the same UTF-16 units as std::u16string.
const wchar_t* AsWide(const std::u16string& text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t must be UTF-16");
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The size that the directory entry of |path| reports.
bool GetDirectoryEntrySize(const std::u16string& path, uint64_t* size) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(AsWide(path), &entry);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  FindClose(find);
  *size = (uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
  return true;
}

}  // namespace

FILE* OpenForSharedReading(const std::u16string& path) {
  return _wfsopen(AsWide(path), L"rb", _SH_DENYNO);
}

bool ReadWholeFile(const std::u16string& path, std::string* contents) {
  ScopedFile file(OpenForSharedReading(path));
  if (!file)
    return false;
  uint64_t size = 0;
  if (!GetDirectoryEntrySize(path, &size) || size >= kReadWholeFileLimit)
    return false;
  contents->resize(static_cast<size_t>(size));
  if (contents->empty())
    return true;
  return fread(&(*contents)[0], 1, contents->size(), file.get()) ==
         contents->size();
}

}  // namespace qel_cef
