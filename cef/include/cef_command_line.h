#ifndef CEF_INCLUDE_CEF_COMMAND_LINE_H_
#define CEF_INCLUDE_CEF_COMMAND_LINE_H_

#include "include/cef_base.h"

// The process's command line, as switches.
class CefCommandLine : public virtual CefBase {
 public:
  // The command line the process was started with; null before CEF set it
  // up.
  static CefRefPtr<CefCommandLine> GetGlobalCommandLine();

  // Names are given without the leading dashes.
  virtual bool HasSwitch(const CefString& name) = 0;
  // Empty when the switch is absent or has no value.
  virtual CefString GetSwitchValue(const CefString& name) = 0;
  // Adds "--|name|".
  virtual void AppendSwitch(const CefString& name) = 0;
  // Adds "--|name|=|value|".
  virtual void AppendSwitchWithValue(const CefString& name,
                                     const CefString& value) = 0;
};

#endif  // CEF_INCLUDE_CEF_COMMAND_LINE_H_
