/*
 * Asks Windows for the local application-data folder by one of two routes, chosen by the system's
 * major version: SHGetFolderPathW below 6, SHGetKnownFolderPath from 6 on. The second is looked up
 * in shell32.dll at run time. Each system call goes through the ShellFolderFunctions table, and a
 * failure on the chosen route gives an empty folder without trying the other.
 */
#include "render/store/local_app_data_folder.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstring>
#include <cwchar>

#include "render/store/path_separator.h"

const ShellFolderFunctions kShellFolderFunctions = {
    ::GetVersionExW,  ::SHGetFolderPathW, ::LoadLibraryW,
    ::GetProcAddress, ::FreeLibrary,      ::CoTaskMemFree,
};

namespace {

// FromWide reinterprets wchar_t text as char16_t, which needs units of equal size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
// Five 4-byte fields and 128 UTF-16 units: 20 + 256 = 276. The query is told this size and depends
// on it.
static_assert(sizeof(OSVERSIONINFOW) == 276, "OSVERSIONINFOW layout");

// CSIDL_LOCAL_APPDATA with CSIDL_FLAG_CREATE.
constexpr int kLocalAppDataCsidl = 0x801C;
// SHGFP_TYPE_CURRENT.
constexpr DWORD kCurrentFolderPath = 0;
// KF_FLAG_CREATE.
constexpr DWORD kKnownFolderCreate = 0x8000;
// FOLDERID_LocalAppData.
constexpr GUID kLocalAppDataFolderId = {
    0xF1B32785,
    0x6FBA,
    0x4FCF,
    {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};

// Copies LENGTH units, not bytes, so the source may be released afterwards.
std::u16string FromWide(const wchar_t* text, size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// A loaded library, freed when this goes out of scope.
class ScopedLibrary {
 public:
  ScopedLibrary(const ShellFolderFunctions& functions, const wchar_t* name)
      : functions_(functions), module_(functions.load_library(name)) {}
  ScopedLibrary(const ScopedLibrary&) = delete;
  ScopedLibrary& operator=(const ScopedLibrary&) = delete;
  ~ScopedLibrary() {
    if (module_) {
      functions_.free_library(module_);
    }
  }

  HMODULE get() const { return module_; }

 private:
  // Only a reference: the table must outlive this object, whose destructor calls through it.
  const ShellFolderFunctions& functions_;
  HMODULE module_;
};

// Text that the shell allocated, released with CoTaskMemFree.
class ScopedTaskMemText {
 public:
  explicit ScopedTaskMemText(const ShellFolderFunctions& functions)
      : functions_(functions) {}
  ScopedTaskMemText(const ScopedTaskMemText&) = delete;
  ScopedTaskMemText& operator=(const ScopedTaskMemText&) = delete;
  // Also runs when nothing was received; CoTaskMemFree ignores null.
  ~ScopedTaskMemText() { functions_.co_task_mem_free(text_); }

  wchar_t* get() const { return text_; }
  // For a single call: a second text would overwrite the first, which would then never be
  // released.
  wchar_t** receive() { return &text_; }

 private:
  const ShellFolderFunctions& functions_;
  wchar_t* text_ = nullptr;
};

DWORD MajorVersion(const ShellFolderFunctions& functions) {
  OSVERSIONINFOW info;
  std::memset(&info, 0, sizeof(info));
  info.dwOSVersionInfoSize = sizeof(info);
  // A failed query leaves the structure zero: major version 0.
  functions.get_version_ex(&info);
  return info.dwMajorVersion;
}

std::u16string FromFolderPath(const ShellFolderFunctions& functions) {
  wchar_t path[MAX_PATH] = {};
  // Only S_OK counts, so S_FALSE, though a success code, gives an empty folder too.
  if (functions.get_folder_path(nullptr, kLocalAppDataCsidl, nullptr,
                                kCurrentFolderPath, path) != S_OK) {
    return std::u16string();
  }
  // The count stops at MAX_PATH, so it stays inside the array even without a terminator.
  return FromWide(path, wcsnlen(path, MAX_PATH));
}

std::u16string FromKnownFolder(
    const ShellFolderFunctions& functions,
    GetKnownFolderPathFunction get_known_folder_path) {
  // The caller releases the text whether or not the call succeeds.
  ScopedTaskMemText path(functions);
  if (get_known_folder_path(kLocalAppDataFolderId, kKnownFolderCreate, nullptr,
                            path.receive()) != S_OK ||
      !path.get()) {
    return std::u16string();
  }
  return FromWide(path.get(), wcslen(path.get()));
}

std::u16string FromShellLibrary(const ShellFolderFunctions& functions) {
  // Must stay loaded while the function found in it runs. FromKnownFolder returns a copy and has
  // released the shell's text by the time the library is freed.
  ScopedLibrary shell(functions, L"shell32.dll");
  if (!shell.get()) {
    return std::u16string();
  }
  // A direct import would keep the program from loading on Windows before Vista, which lacks this
  // function.
  FARPROC address =
      functions.get_proc_address(shell.get(), "SHGetKnownFolderPath");
  if (!address) {
    return std::u16string();
  }
  // Through void (*)() to convert between function types without a warning.
  auto get_known_folder_path = reinterpret_cast<GetKnownFolderPathFunction>(
      reinterpret_cast<void (*)()>(address));
  return FromKnownFolder(functions, get_known_folder_path);
}

}  // namespace

std::u16string ResolveLocalAppDataFolder(
    const ShellFolderFunctions& functions) {
  // Version 5 takes the older call, and so does the 0 of a failed query; Vista is 6. Later systems
  // may report 6.2 to a program without a matching manifest, which still picks the right branch.
  std::u16string folder = MajorVersion(functions) < 6
                              ? FromFolderPath(functions)
                              : FromShellLibrary(functions);
  // Empty stays empty: a lone separator would name the root of the current drive.
  if (!folder.empty() && folder.back() != kPathSeparator) {
    folder += kPathSeparator;
  }
  return folder;
}

std::u16string ResolveLocalAppDataFolder() {
  return ResolveLocalAppDataFolder(kShellFolderFunctions);
}
