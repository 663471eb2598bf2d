/*
 * Parses arguments into a name-to-value map of switches and holds the process-wide command line.
 * Names are compared exactly, case included, and a switch without a value is stored with an empty
 * one, so only HasSwitch tells it from an absent switch.
 */
#include "standin/runtime/command_line.h"

namespace standin {

namespace {

CefRefPtr<CefCommandLine>& GlobalCommandLine() {
  // Null until SetGlobalCommandLine is called; the reference keeps the object alive.
  static CefRefPtr<CefCommandLine> command_line;
  return command_line;
}

}  // namespace

void SetGlobalCommandLine(CefRefPtr<CefCommandLine> command_line) {
  GlobalCommandLine() = command_line;
}

CommandLine::CommandLine(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--")
      break;
    const size_t dashes = argument.compare(0, 2, "--") == 0  ? 2
                          : argument.compare(0, 1, "-") == 0 ? 1
                                                             : 0;
    if (dashes == 0 || argument.size() == dashes)
      continue;
    const size_t equals = argument.find('=', dashes);
    // With no '=', equals is npos and the count still reaches the end. "--type=a=b" gives dashes
    // 2, equals 6, name "type" and value "a=b".
    const std::string name = argument.substr(dashes, equals - dashes);
    switches_[name] = equals == std::string::npos ? std::string()
                                                  : argument.substr(equals + 1);
  }
}

bool CommandLine::HasSwitch(const CefString& name) {
  return switches_.count(name.ToString()) != 0;
}

CefString CommandLine::GetSwitchValue(const CefString& name) {
  const auto found = switches_.find(name.ToString());
  return found == switches_.end() ? CefString() : CefString(found->second);
}

void CommandLine::AppendSwitch(const CefString& name) {
  switches_[name.ToString()] = std::string();
}

void CommandLine::AppendSwitchWithValue(const CefString& name,
                                        const CefString& value) {
  switches_[name.ToString()] = value.ToString();
}

}  // namespace standin

// static
CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  return standin::GlobalCommandLine();
}
