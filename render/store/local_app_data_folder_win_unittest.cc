/*
 * Drives ResolveLocalAppDataFolder with a table of fake Win32 functions and checks the folder it
 * returns, the order of its calls and the release of the text it was handed. Each test case
 * supplies an Answers, which the fakes read through g_answers, and they log to the Seen behind
 * g_seen. Both pointers must be set before the resolver runs, because the fakes dereference them
 * unchecked. The fakes also check their own arguments, so a wrong flag or folder id fails inside
 * the call itself.
 */
#include "render/store/local_app_data_folder.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace qel_cef {

namespace {

// What the fake Win32 functions answer.
struct Answers {
  // FALSE makes FakeGetVersionEx return before it writes anything, so major_version then has no
  // effect.
  BOOL version_ok;
  DWORD major_version;
  HRESULT folder_path_result;
  // Copied whatever folder_path_result says, so it must not be null in a case that reaches
  // SHGetFolderPathW, even a failing one.
  const wchar_t* folder_path_text;
  bool library_loads;
  bool function_found;
  HRESULT known_folder_result;
  // Null leaves the caller's pointer as it was and allocates nothing. Independent of
  // known_folder_result, so a failure can come with text and a success without.
  const wchar_t* known_folder_text;
};

// What the fakes saw.
struct Seen {
  // Names in call order with one space between them, so a whole run compares against one string.
  std::string calls;
  int texts_allocated = 0;
  int texts_freed = 0;
};

// The fakes are plain function pointers without a context argument, so they reach the current case
// through these globals.
const Answers* g_answers = nullptr;
Seen* g_seen = nullptr;

// An arbitrary value that is compared and never dereferenced.
const HMODULE kShell = reinterpret_cast<HMODULE>(0x5e11);
const GUID kLocalAppDataId = {0xF1B32785,
                              0x6FBA,
                              0x4FCF,
                              {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};

void Record(const char* call) {
  if (!g_seen->calls.empty()) {
    g_seen->calls += ' ';
  }
  g_seen->calls += call;
}

BOOL WINAPI FakeGetVersionEx(OSVERSIONINFOW* info) {
  Record("GetVersionExW");
  OSVERSIONINFOW zero;
  std::memset(&zero, 0, sizeof(zero));
  // Five DWORDs and 128 wide characters: 5 * 4 + 128 * 2 = 276 bytes. The comparison below demands
  // that everything but this size is zero on entry.
  zero.dwOSVersionInfoSize = 276;
  EXPECT_EQ(0, std::memcmp(&zero, info, sizeof(zero)));
  if (!g_answers->version_ok) {
    return FALSE;
  }
  info->dwMajorVersion = g_answers->major_version;
  // A service-pack text that fills its field, without a terminator: what a
  // read past the end of the folder buffer nearby would run into.
  std::fill(std::begin(info->szCSDVersion), std::end(info->szCSDVersion), L'S');
  return TRUE;
}

HRESULT WINAPI FakeGetFolderPath(HWND owner,
                                 int folder,
                                 HANDLE token,
                                 DWORD flags,
                                 wchar_t* path) {
  Record("SHGetFolderPathW");
  EXPECT_EQ(nullptr, owner);
  EXPECT_EQ(0x801C, folder);
  EXPECT_EQ(nullptr, token);
  EXPECT_EQ(0u, flags);
  // As the shell may: a text of MAX_PATH units fills the buffer with no
  // terminator.
  wcsncpy(path, g_answers->folder_path_text, MAX_PATH);
  return g_answers->folder_path_result;
}

HRESULT WINAPI FakeGetKnownFolderPath(const GUID& folder_id,
                                      DWORD flags,
                                      HANDLE token,
                                      wchar_t** path) {
  Record("SHGetKnownFolderPath");
  EXPECT_TRUE(IsEqualGUID(kLocalAppDataId, folder_id));
  EXPECT_EQ(0x8000u, flags);
  EXPECT_EQ(nullptr, token);
  // Must be null on entry: without a text this fake does not write it, and the resolver would go
  // on with whatever it held.
  EXPECT_EQ(nullptr, *path);
  // new[] pairs with the delete[] in FakeCoTaskMemFree; the extra unit holds the terminator, which
  // wcslen does not count.
  if (const wchar_t* text = g_answers->known_folder_text) {
    *path = new wchar_t[wcslen(text) + 1];
    wcscpy(*path, text);
    ++g_seen->texts_allocated;
  }
  return g_answers->known_folder_result;
}

HMODULE WINAPI FakeLoadLibrary(const wchar_t* name) {
  Record("LoadLibraryW");
  EXPECT_STREQ(L"shell32.dll", name);
  return g_answers->library_loads ? kShell : nullptr;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, const char* name) {
  Record("GetProcAddress");
  EXPECT_EQ(kShell, module);
  EXPECT_STREQ("SHGetKnownFolderPath", name);
  if (!g_answers->function_found) {
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(
      reinterpret_cast<void (*)()>(FakeGetKnownFolderPath));
}

BOOL WINAPI FakeFreeLibrary(HMODULE module) {
  Record("FreeLibrary");
  EXPECT_EQ(kShell, module);
  return TRUE;
}

void WINAPI FakeCoTaskMemFree(void* memory) {
  Record("CoTaskMemFree");
  // A null is still recorded as a call: "S_OK without text" expects CoTaskMemFree although nothing
  // was allocated.
  if (memory) {
    delete[] static_cast<wchar_t*>(memory);
    ++g_seen->texts_freed;
  }
}

// Filled by position, so the order must match the members of ShellFolderFunctions.
// FakeGetKnownFolderPath is missing here because the resolver gets it from FakeGetProcAddress.
const ShellFolderFunctions kFakes = {
    FakeGetVersionEx,   FakeGetFolderPath, FakeLoadLibrary,
    FakeGetProcAddress, FakeFreeLibrary,   FakeCoTaskMemFree,
};

constexpr char kOldCalls[] = "GetVersionExW SHGetFolderPathW";
// The text is released before the library, and both releases are expected whatever the
// known-folder call returned.
constexpr char kKnownCalls[] =
    "GetVersionExW LoadLibraryW GetProcAddress SHGetKnownFolderPath "
    "CoTaskMemFree FreeLibrary";

// MAX_PATH units of text, and the same with a backslash.
const std::wstring kFullBuffer(MAX_PATH, L'x');
const std::u16string kFullBufferFolder = std::u16string(MAX_PATH, u'x') + u"\\";

TEST(LocalAppDataFolderWinTest, TakesTheShellFunctionOfTheWindowsVersion) {
  const struct {
    const char* name;
    Answers answers;
    std::u16string expected;
    const char* calls;
  } kCases[] = {
      {"XP",
       {TRUE, 5, S_OK, L"C:\\Documents and Settings\\u1\\Local Settings", false,
        false, S_OK, nullptr},
       u"C:\\Documents and Settings\\u1\\Local Settings\\",
       kOldCalls},
      // The structure stays zero: the older function even on Windows 10.
      {"version query fails",
       {FALSE, 10, S_OK, L"C:\\old", true, true, S_OK, L"C:\\new"},
       u"C:\\old\\",
       kOldCalls},
      {"XP S_FALSE",
       {TRUE, 5, S_FALSE, L"C:\\x", false, false, S_OK, nullptr},
       u"",
       kOldCalls},
      {"XP E_FAIL",
       {TRUE, 5, E_FAIL, L"", false, false, S_OK, nullptr},
       u"",
       kOldCalls},
      // The buffer is read no further than its MAX_PATH units.
      {"XP buffer full without terminator",
       {TRUE, 5, S_OK, kFullBuffer.c_str(), false, false, S_OK, nullptr},
       kFullBufferFolder,
       kOldCalls},
      {"XP drive root",
       {TRUE, 5, S_OK, L"D:\\", false, false, S_OK, nullptr},
       u"D:\\",
       kOldCalls},
      {"Windows 7",
       {TRUE, 6, S_OK, L"C:\\old", true, true, S_OK,
        L"C:\\Users\\u1\\AppData\\Local"},
       u"C:\\Users\\u1\\AppData\\Local\\",
       kKnownCalls},
      {"Windows 10",
       {TRUE, 10, S_OK, L"C:\\old", true, true, S_OK, L"E:\\Local"},
       u"E:\\Local\\",
       kKnownCalls},
      // Only a backslash counts as the end of the folder.
      {"forward slash",
       {TRUE, 6, S_OK, L"", true, true, S_OK, L"C:/Users/u1/"},
       u"C:/Users/u1/\\",
       kKnownCalls},
      {"drive root",
       {TRUE, 6, S_OK, L"", true, true, S_OK, L"D:\\"},
       u"D:\\",
       kKnownCalls},
      // Text handed out with a failure is released all the same.
      {"S_FALSE with text",
       {TRUE, 6, S_OK, L"", true, true, S_FALSE, L"C:\\partial"},
       u"",
       kKnownCalls},
      {"E_FAIL",
       {TRUE, 6, S_OK, L"", true, true, E_FAIL, nullptr},
       u"",
       kKnownCalls},
      {"S_OK without text",
       {TRUE, 6, S_OK, L"", true, true, S_OK, nullptr},
       u"",
       kKnownCalls},
      {"no shell32",
       {TRUE, 6, S_OK, L"C:\\old", false, true, S_OK, L"C:\\new"},
       u"",
       "GetVersionExW LoadLibraryW"},
      {"function missing",
       {TRUE, 6, S_OK, L"C:\\old", true, false, S_OK, L"C:\\new"},
       u"",
       "GetVersionExW LoadLibraryW GetProcAddress FreeLibrary"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so calls and counts do not carry over.
    Seen seen;
    g_answers = &c.answers;
    g_seen = &seen;
    EXPECT_EQ(c.expected, ResolveLocalAppDataFolder(kFakes));
    EXPECT_EQ(c.calls, seen.calls);
    // Finds a text left unreleased on a failing path: "S_FALSE with text" must end with 1 and 1,
    // "E_FAIL" with 0 and 0.
    EXPECT_EQ(seen.texts_allocated, seen.texts_freed);
  }
  // The last Seen is already destroyed here, so the pointer to it must not stay behind.
  g_answers = nullptr;
  g_seen = nullptr;
}

}  // namespace

}  // namespace qel_cef
