#ifndef CEF_INCLUDE_CEF_APP_H_
#define CEF_INCLUDE_CEF_APP_H_

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_command_line.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_resource_bundle_handler.h"
#include "include/cef_scheme.h"

class CefApp;

// Runs the sub-process that the command line's --type= switch names, calling
// |application| as that process type requires, and returns its exit code.
// Without the switch (a browser process) it returns -1 at once.
int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info);

// Starts CEF in the browser process with |settings|, calling |application|;
// false when it cannot.
bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info);

// Ends CEF, on the thread that called CefInitialize, after every browser
// closed.
void CefShutdown();

// One round of CEF's work, for a loop of the application's own
// (multi_threaded_message_loop false).
void CefDoMessageLoopWork();

// The application-level callbacks, made in every process.
class CefApp : public virtual CefBase {
 public:
  virtual void OnBeforeCommandLineProcessing(
      const CefString& /* process_type */,
      CefRefPtr<CefCommandLine> /* command_line */) {}
  virtual void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> /* registrar */) {}
  virtual CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() {
    return nullptr;
  }
  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() {
    return nullptr;
  }
  virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() {
    return nullptr;
  }
};

#endif  // CEF_INCLUDE_CEF_APP_H_
