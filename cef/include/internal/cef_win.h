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

// How a new browser is shown; the fields this API uses.
struct CefWindowInfo {
  // No window: the view is painted into the render handler's buffers.
  bool windowless_rendering_enabled = false;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_WIN_H_
