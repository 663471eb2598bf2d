// Runs the resolver on the real shell functions and records which of them it
// took. Built twice: as winxp_probe.exe, which the test prefix shows Windows
// XP, and under a name of its own, which sees the prefix's default version.

#include "render/store/local_app_data_folder.h"

#include <string>

#include <gtest/gtest.h>

namespace qel_cef {

namespace {

// The wrappers below log a name and then forward to this table.
const ShellFolderFunctions& kReal = kShellFolderFunctions;

// Never cleared, so it has to be compared after a single recorded run; a second one would append
// to it.
std::string g_calls;
// Set by RecordGetProcAddress and used by RecordGetKnownFolderPath, which therefore works only
// after a successful lookup.
GetKnownFolderPathFunction g_real_known_folder_path = nullptr;

void Record(const char* call) {
  g_calls += g_calls.empty() ? "" : " ";
  g_calls += call;
}

BOOL WINAPI RecordGetVersionEx(OSVERSIONINFOW* info) {
  Record("GetVersionExW");
  return kReal.get_version_ex(info);
}

HRESULT WINAPI RecordGetFolderPath(HWND owner,
                                   int folder,
                                   HANDLE token,
                                   DWORD flags,
                                   wchar_t* path) {
  Record("SHGetFolderPathW");
  return kReal.get_folder_path(owner, folder, token, flags, path);
}

HRESULT WINAPI RecordGetKnownFolderPath(const GUID& folder_id,
                                        DWORD flags,
                                        HANDLE token,
                                        wchar_t** path) {
  Record("SHGetKnownFolderPath");
  return g_real_known_folder_path(folder_id, flags, token, path);
}

HMODULE WINAPI RecordLoadLibrary(const wchar_t* name) {
  Record("LoadLibraryW");
  return kReal.load_library(name);
}

FARPROC WINAPI RecordGetProcAddress(HMODULE module, const char* name) {
  Record("GetProcAddress");
  FARPROC real = kReal.get_proc_address(module, name);
  // A failed lookup must stay null, or the resolver would take the wrapper for a function that
  // does not exist.
  if (!real) {
    return nullptr;
  }
  g_real_known_folder_path = reinterpret_cast<GetKnownFolderPathFunction>(
      reinterpret_cast<void (*)()>(real));
  // Hands out the wrapper instead of the real function. SHGetKnownFolderPath has no entry in the
  // table, so its call would otherwise go unrecorded.
  return reinterpret_cast<FARPROC>(
      reinterpret_cast<void (*)()>(RecordGetKnownFolderPath));
}

BOOL WINAPI RecordFreeLibrary(HMODULE module) {
  Record("FreeLibrary");
  return kReal.free_library(module);
}

void WINAPI RecordCoTaskMemFree(void* memory) {
  Record("CoTaskMemFree");
  kReal.co_task_mem_free(memory);
}

const ShellFolderFunctions kRecording = {
    RecordGetVersionEx,   RecordGetFolderPath, RecordLoadLibrary,
    RecordGetProcAddress, RecordFreeLibrary,   RecordCoTaskMemFree,
};

std::wstring ProgramName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name = path;
  // For C:\t\winxp_probe.exe the last separator is at index 4, so the name starts at 5. Without a
  // separator npos + 1 wraps to 0 and the whole text is kept.
  return name.substr(name.find_last_of(L"\\/") + 1);
}

DWORD MajorVersion() {
  OSVERSIONINFOW info = {};
  // GetVersionExW fails unless the size is set first. After a failure the zeroed structure yields
  // version 0, which the test accepts in neither of its branches.
  info.dwOSVersionInfoSize = sizeof(info);
  EXPECT_TRUE(GetVersionExW(&info));
  return info.dwMajorVersion;
}

// The folder as Wine announces it to programs, with a final backslash.
std::u16string AnnouncedLocalAppData() {
  wchar_t value[MAX_PATH] = {};
  // The result is 0 on failure, and the size needed, terminator included, when the buffer is too
  // small. Only a value between the two bounds means that the text was copied.
  DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value, MAX_PATH);
  EXPECT_GT(length, 0u);
  EXPECT_LT(length, static_cast<DWORD>(MAX_PATH));
  return reinterpret_cast<const char16_t*>(value) + std::u16string(u"\\");
}

TEST(LocalAppDataFolderWineTest,
     FindsTheFolderWithTheShellFunctionOfThisWindows) {
  // The program's file name decides which version, and so which call sequence, is expected. The
  // assertions below stop the test when the prefix reports another version, before the calls are
  // compared.
  const bool xp = ProgramName() == L"winxp_probe.exe";
  if (xp) {
    ASSERT_EQ(5u, MajorVersion());
  } else {
    ASSERT_GE(MajorVersion(), 6u);
  }

  std::u16string folder = ResolveLocalAppDataFolder(kRecording);

  EXPECT_EQ(xp ? "GetVersionExW SHGetFolderPathW"
               : "GetVersionExW LoadLibraryW GetProcAddress "
                 "SHGetKnownFolderPath CoTaskMemFree FreeLibrary",
            g_calls);
  EXPECT_EQ(AnnouncedLocalAppData(), folder);
  EXPECT_EQ(folder, ResolveLocalAppDataFolder());
  DWORD attributes =
      GetFileAttributesW(reinterpret_cast<const wchar_t*>(folder.c_str()));
  // Has to come before the directory check: INVALID_FILE_ATTRIBUTES has all bits set, so it would
  // pass as a directory.
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

}  // namespace qel_cef
