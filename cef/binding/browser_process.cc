// The browser process's entry points: CEF started, run and ended.

#include "cef/binding/app_cpptoc.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/main_args.h"
#include "include/cef_app.h"

// Builds the C arguments on the stack and starts CEF with them, returning false when the library
// reports 0.
bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  const cef_main_args_t main_args = cef_binding::ToCefMainArgs(args);
  // Zeroed, so every field not set below reaches the library as 0 or null.
  cef_settings_t c_settings = {};
  c_settings.size = sizeof(c_settings);
  c_settings.no_sandbox = settings.no_sandbox;
  // Borrowed, not copied: the text belongs to |settings|, which outlives the call.
  c_settings.browser_subprocess_path =
      cef_binding::BorrowString(settings.browser_subprocess_path);
  c_settings.multi_threaded_message_loop = settings.multi_threaded_message_loop;
  c_settings.windowless_rendering_enabled =
      settings.windowless_rendering_enabled;
  c_settings.log_file = cef_binding::BorrowString(settings.log_file);
  c_settings.log_severity = settings.log_severity;
  // The wrapped application carries a reference that passes to libcef.
  return cef_initialize(&main_args, &c_settings,
                        cef_binding::AppCppToC::Wrap(application),
                        windows_sandbox_info) != 0;
}

void CefShutdown() {
  cef_shutdown();
}

void CefDoMessageLoopWork() {
  cef_do_message_loop_work();
}
