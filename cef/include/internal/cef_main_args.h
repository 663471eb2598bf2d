/*
 * Carries what the entry point received: an instance handle on Windows, argc and argv elsewhere. A
 * default-built object holds null or zero, and the pointers are only borrowed, since nothing here
 * frees them.
 */
#ifndef CEF_INCLUDE_INTERNAL_CEF_MAIN_ARGS_H_
#define CEF_INCLUDE_INTERNAL_CEF_MAIN_ARGS_H_

#include "include/internal/cef_types.h"

// What the process's entry point received, handed to CefExecuteProcess.
#if defined(_WIN32)
class CefMainArgs {
 public:
  CefMainArgs() = default;
  explicit CefMainArgs(HINSTANCE hInstance) : instance(hInstance) {}

  HINSTANCE instance = nullptr;
};
#else
class CefMainArgs {
 public:
  CefMainArgs() = default;
  CefMainArgs(int argc_arg, char** argv_arg) : argc(argc_arg), argv(argv_arg) {}

  int argc = 0;
  char** argv = nullptr;
};
#endif

#endif  // CEF_INCLUDE_INTERNAL_CEF_MAIN_ARGS_H_
