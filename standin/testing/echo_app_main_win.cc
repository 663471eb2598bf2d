/*
 * Starts the echo app from the GUI entry point, passing the executable's module handle.
 */
#include <windows.h>

#include "standin/testing/echo_app.h"

int WINAPI wWinMain(HINSTANCE /* instance */,
                    HINSTANCE /* previous_instance */,
                    wchar_t* /* command_line */,
                    int /* show_command */) {
  return standin::RunEchoApp(CefMainArgs(GetModuleHandleW(nullptr)));
}
