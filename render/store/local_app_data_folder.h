#ifndef RENDER_STORE_LOCAL_APP_DATA_FOLDER_H_
#define RENDER_STORE_LOCAL_APP_DATA_FOLDER_H_

#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

// The user's local application-data folder, ending in kPathSeparator; empty
// when it cannot be found.
std::u16string ResolveLocalAppDataFolder();

#if defined(_WIN32)
// The Win32 functions behind ResolveLocalAppDataFolder.
struct ShellFolderFunctions {
  BOOL(WINAPI* get_version_ex)(OSVERSIONINFOW* info);
  HRESULT(WINAPI* get_folder_path)
  (HWND owner, int folder, HANDLE token, DWORD flags, wchar_t* path);
  HMODULE(WINAPI* load_library)(const wchar_t* name);
  FARPROC(WINAPI* get_proc_address)(HMODULE module, const char* name);
  BOOL(WINAPI* free_library)(HMODULE module);
  void(WINAPI* co_task_mem_free)(void* memory);
};

// The type of SHGetKnownFolderPath, which shell32.dll has from Windows Vista.
using GetKnownFolderPathFunction = HRESULT(WINAPI*)(const GUID& folder_id,
                                                    DWORD flags,
                                                    HANDLE token,
                                                    wchar_t** path);

extern const ShellFolderFunctions kShellFolderFunctions;

std::u16string ResolveLocalAppDataFolder(const ShellFolderFunctions& functions);
#else
// The sources of the folder behind ResolveLocalAppDataFolder.
struct HomeFolderFunctions {
  const char* (*get_env)(const char* name);
  // The home folder from the password database; empty when there is none.
  std::string (*passwd_home)();
};

extern const HomeFolderFunctions kHomeFolderFunctions;

std::u16string ResolveLocalAppDataFolder(const HomeFolderFunctions& functions);
#endif

#endif  // RENDER_STORE_LOCAL_APP_DATA_FOLDER_H_
