#ifndef STANDIN_RUNTIME_COMMAND_LINE_H_
#define STANDIN_RUNTIME_COMMAND_LINE_H_

#include <map>
#include <string>
#include <vector>

#include "include/cef_base.h"
#include "include/cef_command_line.h"

namespace standin {

// The process's arguments as UTF-8, program name first: argv on POSIX, the
// parsed GetCommandLineW on Windows.
std::vector<std::string> ProcessArguments(const CefMainArgs& args);

// What CefCommandLine::GetGlobalCommandLine returns from now on.
void SetGlobalCommandLine(CefRefPtr<CefCommandLine> command_line);

// The switches of a command line: "--name=value", "--name", "-name"; the
// first "--" ends them. Later switches of the same name win.
class CommandLine : public CefCommandLine {
 public:
  // |arguments| starts with the program name, which is skipped.
  explicit CommandLine(const std::vector<std::string>& arguments);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // CefCommandLine methods.
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) override;

 private:
  std::map<std::string, std::string> switches_;

  IMPLEMENT_REFCOUNTING(CommandLine);
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_COMMAND_LINE_H_
