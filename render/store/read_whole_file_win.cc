#include "render/store/read_whole_file.h"

#include <share.h>
#include <windows.h>

namespace {

// Windows wide strings hold the same UTF-16 units as std::u16string.
const wchar_t* AsWide(const std::u16string& text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t must be UTF-16");
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

namespace internal {

FILE* OpenForSharedReading(const std::u16string& path) {
  return _wfsopen(AsWide(path), L"rb", _SH_DENYNO);
}

bool GetDirectoryEntrySize(const std::u16string& path, uint64_t* size) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(AsWide(path), &entry);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  FindClose(find);
  *size = (uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
  return true;
}

}  // namespace internal
