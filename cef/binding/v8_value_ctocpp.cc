/*
 * Creates script values and asks libcef about existing ones. The static factories wrap what the C
 * calls return, and each wrapper method passes its own structure back as the first argument. The
 * type tests and GetBoolValue turn an int into a bool by comparing it with 0, while the int and
 * double getters return libcef's number unchanged.
 */
#include "cef/binding/v8_value_ctocpp.h"

#include "cef/binding/cef_strings.h"

// static
CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return cef_binding::V8ValueCToCpp::Adopt(cef_v8value_create_bool(value));
}

// static
CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  // The C call wants a cef_string_t pointer, so the text is lent through a local that outlives the
  // call.
  const cef_string_t borrowed = cef_binding::BorrowString(value);
  return cef_binding::V8ValueCToCpp::Adopt(
      cef_v8value_create_string(&borrowed));
}

namespace cef_binding {

// The slots in ABI order.

bool V8ValueCToCpp::IsValid() {
  return structure()->is_valid(structure()) != 0;
}

bool V8ValueCToCpp::IsUndefined() {
  return structure()->is_undefined(structure()) != 0;
}

bool V8ValueCToCpp::IsNull() {
  return structure()->is_null(structure()) != 0;
}

bool V8ValueCToCpp::IsBool() {
  return structure()->is_bool(structure()) != 0;
}

bool V8ValueCToCpp::IsInt() {
  return structure()->is_int(structure()) != 0;
}

bool V8ValueCToCpp::IsDouble() {
  return structure()->is_double(structure()) != 0;
}

bool V8ValueCToCpp::IsString() {
  return structure()->is_string(structure()) != 0;
}

bool V8ValueCToCpp::IsObject() {
  return structure()->is_object(structure()) != 0;
}

bool V8ValueCToCpp::IsArray() {
  return structure()->is_array(structure()) != 0;
}

bool V8ValueCToCpp::IsFunction() {
  return structure()->is_function(structure()) != 0;
}

bool V8ValueCToCpp::GetBoolValue() {
  return structure()->get_bool_value(structure()) != 0;
}

// The type is not tested here: for a value that is not an int, the result is whatever libcef's
// slot returns.
int32_t V8ValueCToCpp::GetIntValue() {
  return structure()->get_int_value(structure());
}

double V8ValueCToCpp::GetDoubleValue() {
  return structure()->get_double_value(structure());
}

CefString V8ValueCToCpp::GetStringValue() {
  return TakeString(structure()->get_string_value(structure()));
}

}  // namespace cef_binding
