#include "render/testing/test_files.h"

#include <windows.h>

namespace qel_cef {

std::filesystem::path NativePath(const std::u16string& path) {
  return std::filesystem::path(std::wstring(path.begin(), path.end()));
}

bool ExtendSparse(const std::filesystem::path& path, uint64_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool extended =
      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return extended;
}

// Wine maps the drive Z: to the host's root folder.
std::u16string ShortReadFilePath() {
  return u"Z:\\sys\\kernel\\uevent_seqnum";
}

}  // namespace qel_cef
