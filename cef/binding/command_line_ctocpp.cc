#include "cef/binding/command_line_ctocpp.h"

#include "cef/binding/cef_strings.h"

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

}  // namespace cef_binding
