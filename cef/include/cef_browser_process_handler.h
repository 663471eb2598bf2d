#ifndef CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_command_line.h"

// Browser-process callbacks of an application.
class CefBrowserProcessHandler : public virtual CefBase {
 public:
  // CEF is about to launch a sub-process with |command_line|, which may be
  // changed.
  virtual void OnBeforeChildProcessLaunch(
      CefRefPtr<CefCommandLine> /* command_line */) {}
};

#endif  // CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
