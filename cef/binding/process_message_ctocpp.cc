/*
 * Creates process messages through libcef and forwards calls on them to the C structure. Strings
 * and structures that come back belong to us, so each result is taken over as it returns.
 */
#include "cef/binding/process_message_ctocpp.h"

#include "cef/binding/cef_strings.h"
#include "cef/binding/list_value_ctocpp.h"

// static
CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  // A named local, because the C function takes its address; the string is only lent for the call.
  const cef_string_t borrowed = cef_binding::BorrowString(name);
  return cef_binding::ProcessMessageCToCpp::Adopt(
      cef_process_message_create(&borrowed));
}

namespace cef_binding {

bool ProcessMessageCToCpp::IsValid() {
  return structure()->is_valid(structure()) != 0;
}

CefString ProcessMessageCToCpp::GetName() {
  return TakeString(structure()->get_name(structure()));
}

CefRefPtr<CefListValue> ProcessMessageCToCpp::GetArgumentList() {
  return ListValueCToCpp::Adopt(structure()->get_argument_list(structure()));
}

}  // namespace cef_binding
