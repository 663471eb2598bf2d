#include "standin/runtime/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace standin {

// Windows hands every program its whole command line; the instance handle of
// the main arguments says nothing about it.
std::vector<std::string> ProcessArguments(const CefMainArgs& /* args */) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv)
    return arguments;
  for (int i = 0; i < count; ++i) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
    arguments.push_back(
        CefString(reinterpret_cast<const char16_t*>(argv[i])).ToString());
  }
  LocalFree(argv);
  return arguments;
}

}  // namespace standin
