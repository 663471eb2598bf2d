#ifndef CEF_INCLUDE_INTERNAL_CEF_WIN_H_
#define CEF_INCLUDE_INTERNAL_CEF_WIN_H_

#include <windows.h>

// What wWinMain() received, handed to CefExecuteProcess. Copies are made only
// explicitly, as with the SDK's class.
class CefMainArgs {
 public:
  CefMainArgs() = default;
  explicit CefMainArgs(const CefMainArgs& other) = default;
  explicit CefMainArgs(HINSTANCE hInstance) : instance(hInstance) {}

  HINSTANCE instance = nullptr;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_WIN_H_
