#include <cstdio>

#include "cef/binding/api_hash.h"
#include "cef/binding/app_cpptoc.h"
#include "cef/binding/main_args.h"
#include "include/cef_app.h"

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  // Before anything else reaches the library's structures.
  if (!cef_binding::LoadedLibraryMatches(stderr)) {
    return cef_binding::kApiMismatchExitCode;
  }
  const cef_main_args_t main_args = cef_binding::ToCefMainArgs(args);
  return cef_execute_process(&main_args,
                             cef_binding::AppCppToC::Wrap(application),
                             windows_sandbox_info);
}
