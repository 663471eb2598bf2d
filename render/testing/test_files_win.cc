/*
 * Provides the path, sparse-file and shell helpers through the Windows API, with the shell parts
 * resting on Wine's view of the host's files.
 */
#include "render/testing/test_files.h"

#include <windows.h>

#include "base/utf8.h"

namespace qel_cef {

std::filesystem::path NativePath(const std::u16string& path) {
  return std::filesystem::path(std::wstring(path.begin(), path.end()));
}

bool ExtendSparse(const std::filesystem::path& path, uint64_t size) {
  // OPEN_EXISTING makes a missing file a failure, and share mode 0 makes the call fail while
  // another handle has the file open for reading or writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move first.
  const bool extended =
      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return extended;
}

// Wine maps the drive Z: to the host's root folder.
std::u16string ShortReadFilePath() {
  return u"Z:\\sys\\kernel\\uevent_seqnum";
}

// Wine starts a program that is not a Windows image as a Unix process.
bool StartShell(const std::string& script) {
  const std::u16string text = u"sh -c \"" + vorel::DecodeUtf8(script) + u"\"";
  // CreateProcessW may write to its command line, so it gets a mutable buffer.
  std::wstring command(text.begin(), text.end());
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(L"Z:\\bin\\sh", &command[0], nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &process)) {
    return false;
  }
  // Closing the handles does not end the process, which runs on unwaited.
  if (process.hThread)
    CloseHandle(process.hThread);
  if (process.hProcess)
    CloseHandle(process.hProcess);
  return true;
}

std::string ShellPath(const std::filesystem::path& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  // Wine's kernel32 exports this function; on Windows the lookup gives null.
  const auto unix_file_name = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void (*)()>(GetProcAddress(
          GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unix_file_name)
    return std::string();
  char* name = unix_file_name(path.c_str());
  if (!name)
    return std::string();
  std::string unix_path(name);
  // The name was allocated on the process heap for the caller, so it is freed once copied.
  HeapFree(GetProcessHeap(), 0, name);
  return unix_path;
}

}  // namespace qel_cef
