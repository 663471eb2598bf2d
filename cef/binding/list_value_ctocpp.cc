/*
 * Forwards list operations to the C structure of a libcef list, turning int answers into bool and
 * returned strings into CefString. Methods that take an index test it first and, when it is
 * negative, answer without calling the structure: false from the setters and GetBool, otherwise
 * VTYPE_INVALID, zero or an empty string. An index past the end is passed on as it is.
 */
#include "cef/binding/list_value_ctocpp.h"

#include "cef/binding/cef_strings.h"

namespace cef_binding {

// The slots in ABI order.

bool ListValueCToCpp::IsValid() {
  return structure()->is_valid(structure()) != 0;
}

bool ListValueCToCpp::SetSize(size_t size) {
  return structure()->set_size(structure(), size) != 0;
}

size_t ListValueCToCpp::GetSize() {
  return structure()->get_size(structure());
}

CefValueType ListValueCToCpp::GetType(int index) {
  return index < 0 ? VTYPE_INVALID : structure()->get_type(structure(), index);
}

bool ListValueCToCpp::GetBool(int index) {
  return index >= 0 && structure()->get_bool(structure(), index) != 0;
}

int ListValueCToCpp::GetInt(int index) {
  return index < 0 ? 0 : structure()->get_int(structure(), index);
}

double ListValueCToCpp::GetDouble(int index) {
  return index < 0 ? 0.0 : structure()->get_double(structure(), index);
}

CefString ListValueCToCpp::GetString(int index) {
  return index < 0 ? CefString()
                   : TakeString(structure()->get_string(structure(), index));
}

bool ListValueCToCpp::SetNull(int index) {
  return index >= 0 && structure()->set_null(structure(), index) != 0;
}

bool ListValueCToCpp::SetBool(int index, bool value) {
  return index >= 0 && structure()->set_bool(structure(), index, value) != 0;
}

bool ListValueCToCpp::SetInt(int index, int value) {
  return index >= 0 && structure()->set_int(structure(), index, value) != 0;
}

bool ListValueCToCpp::SetDouble(int index, double value) {
  return index >= 0 && structure()->set_double(structure(), index, value) != 0;
}

bool ListValueCToCpp::SetString(int index, const CefString& value) {
  const cef_string_t borrowed = BorrowString(value);
  // For an index of -1 the right side of the && is not evaluated, so the borrowed view goes unused
  // and the answer is false.
  return index >= 0 &&
         structure()->set_string(structure(), index, &borrowed) != 0;
}

}  // namespace cef_binding
