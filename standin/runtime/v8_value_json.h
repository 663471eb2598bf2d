#ifndef STANDIN_RUNTIME_V8_VALUE_JSON_H_
#define STANDIN_RUNTIME_V8_VALUE_JSON_H_

#include <json/value.h>

#include "include/cef_v8.h"

namespace standin {

// {"type":...,"value":...} for a script value (undefined for null).
Json::Value DescribeV8Value(CefRefPtr<CefV8Value> value);

// The script value of TYPED, a typed value as ParseCommand checks them
// (undefined, null, bool, int, double, string, object, array, function).
CefRefPtr<CefV8Value> V8ValueFromJson(const Json::Value& typed);

// The script values of TYPED_VALUES, an array of them.
CefV8ValueList V8ValuesFromJson(const Json::Value& typed_values);

}  // namespace standin

#endif  // STANDIN_RUNTIME_V8_VALUE_JSON_H_
