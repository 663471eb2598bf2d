#ifndef CEF_INCLUDE_INTERNAL_CEF_LINUX_H_
#define CEF_INCLUDE_INTERNAL_CEF_LINUX_H_

// What main() received, handed to CefExecuteProcess. Copies are made only
// explicitly, as with the SDK's class.
class CefMainArgs {
 public:
  CefMainArgs() = default;
  explicit CefMainArgs(const CefMainArgs& other) = default;
  CefMainArgs(int argc_arg, char** argv_arg) : argc(argc_arg), argv(argv_arg) {}

  int argc = 0;
  char** argv = nullptr;
};

// How a new browser is shown; the fields this API uses.
struct CefWindowInfo {
  // No window: the view is painted into the render handler's buffers.
  bool windowless_rendering_enabled = false;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_LINUX_H_
