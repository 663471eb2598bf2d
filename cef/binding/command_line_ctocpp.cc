/*
 * Forwards the CefCommandLine methods to the slots of libcef's structure. Names and values go out
 * as borrowed strings, which are valid because the caller's CefStrings outlive the call; a string
 * that comes back is copied and freed by TakeString.
 */
#include "cef/binding/command_line_ctocpp.h"

#include "cef/binding/cef_strings.h"

// static
CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  // Adopt takes over the reference that comes with the result; without a global command line the
  // caller gets a null reference.
  return cef_binding::CommandLineCToCpp::Adopt(cef_command_line_get_global());
}

namespace cef_binding {

bool CommandLineCToCpp::HasSwitch(const CefString& name) {
  const cef_string_t borrowed = BorrowString(name);
  return structure()->has_switch(structure(), &borrowed) != 0;
}

CefString CommandLineCToCpp::GetSwitchValue(const CefString& name) {
  const cef_string_t borrowed = BorrowString(name);
  return TakeString(structure()->get_switch_value(structure(), &borrowed));
}

void CommandLineCToCpp::AppendSwitch(const CefString& name) {
  const cef_string_t borrowed = BorrowString(name);
  structure()->append_switch(structure(), &borrowed);
}

void CommandLineCToCpp::AppendSwitchWithValue(const CefString& name,
                                              const CefString& value) {
  const cef_string_t borrowed_name = BorrowString(name);
  const cef_string_t borrowed_value = BorrowString(value);
  structure()->append_switch_with_value(structure(), &borrowed_name,
                                        &borrowed_value);
}

}  // namespace cef_binding
