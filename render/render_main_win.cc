/*
 * The Windows entry point: ignores its parameters and gives CEF the running executable's own
 * module handle.
 */
#include <windows.h>

#include "render/render_main.h"

int WINAPI wWinMain(HINSTANCE /* instance */,
                    HINSTANCE /* previous_instance */,
                    wchar_t* /* command_line */,
                    int /* show_command */) {
  return qel_cef::RenderMain(
      [] { return CefMainArgs(GetModuleHandleW(nullptr)); });
}
