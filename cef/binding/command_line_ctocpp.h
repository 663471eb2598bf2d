/*
 * Declares the wrapper through which our code reads and extends a command line of libcef's, with
 * CToCpp as the base that holds the C structure.
 */
#ifndef CEF_BINDING_COMMAND_LINE_CTOCPP_H_
#define CEF_BINDING_COMMAND_LINE_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/values.h"
#include "include/cef_command_line.h"

namespace cef_binding {

// A command line held by libcef.
class CommandLineCToCpp
    : public CToCpp<CommandLineCToCpp, CefCommandLine, cef_command_line_t> {
 public:
  static constexpr char kFamily[] = "command_line";
  explicit CommandLineCToCpp(cef_command_line_t* structure)
      : CToCpp(structure) {}

  // CefCommandLine methods.
  bool HasSwitch(const CefString& name) override;
  // A null answer becomes the empty string, just like an empty value; HasSwitch tells whether the
  // switch is there.
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_COMMAND_LINE_CTOCPP_H_
