#ifndef CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_

#include "include/cef_base.h"

// Browser-process callbacks of an application. None of its operations is used
// here.
class CefBrowserProcessHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
