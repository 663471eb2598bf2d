#include <cstdio>

#include "cef/binding/api_hash.h"
#include "cef/binding/app_cpptoc.h"
#include "cef/binding/live_objects.h"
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
  const int exit_code =
      cef_execute_process(&main_args, cef_binding::AppCppToC::Wrap(application),
                          windows_sandbox_info);
  // A sub-process has ended (a browser process gets -1 and goes on): libcef
  // holds nothing of ours any more, and we hold nothing of libcef's.
  if (cef_binding::kChecksLiveObjects && exit_code >= 0 &&
      !cef_binding::NoLiveObjects(stderr, "render",
                                  "when cef_execute_process returned")) {
    return cef_binding::kLiveObjectsExitCode;
  }
  return exit_code;
}
