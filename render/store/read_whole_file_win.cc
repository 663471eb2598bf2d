#include "render/store/read_whole_file_win.h"
#include "render/store/read_whole_file.h"

#include <io.h>
#include <share.h>
#include <stdio.h>
#include <windows.h>

#include <memory>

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

// The size of the open |file|. Asked of the file itself, not of its name:
// once the file has been replaced, the name stands for another file.
bool GetOpenFileSize(FILE* file, uint64_t* size) {
  // The runtime hands out the file's handle as an integer.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  LARGE_INTEGER file_size;
  if (!GetFileSizeEx(handle, &file_size))
    return false;
  *size = static_cast<uint64_t>(file_size.QuadPart);
  return true;
}

// A writer that moves a new file over the old one holds the new file with
// delete access, which this open does not share, until its move is done:
// for about a millisecond the name cannot be opened, longer when the
// writer's thread is kept waiting by a busy machine. Only a file held for a
// second, by a writer that shares no reading, makes the open give up.
constexpr int kSharingViolationRetries = 1000;

}  // namespace

FILE* OpenForSharedReading(const std::u16string& path) {
  for (int retry = 0;; ++retry) {
    FILE* file = _wfsopen(AsWide(path), L"rb", _SH_DENYNO);
    if (file || _doserrno != ERROR_SHARING_VIOLATION ||
        retry == kSharingViolationRetries) {
      return file;
    }
    Sleep(1);
  }
}

bool ReadWholeFile(const std::u16string& path, std::string* contents) {
  ScopedFile file(OpenForSharedReading(path));
  if (!file)
    return false;
  uint64_t size = 0;
  if (!GetOpenFileSize(file.get(), &size) || size >= kReadWholeFileLimit)
    return false;
  contents->resize(static_cast<size_t>(size));
  if (contents->empty())
    return true;
  return fread(&(*contents)[0], 1, contents->size(), file.get()) ==
         contents->size();
}
