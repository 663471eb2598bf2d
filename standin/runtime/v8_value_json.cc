/*
 * Translates between script values and their typed JSON form. Primitives keep their content both
 * ways, while objects, arrays and functions carry only their type.
 */
#include "standin/runtime/v8_value_json.h"

#include <string>

#include "standin/channel/typed_value.h"
#include "standin/runtime/v8_value.h"

namespace standin {

Json::Value DescribeV8Value(CefRefPtr<CefV8Value> value) {
  if (!value || value->IsUndefined())
    return Typed("undefined");
  if (value->IsNull())
    return Typed("null");
  if (value->IsBool())
    return Typed("bool", value->GetBoolValue());
  // Must precede the double test, since V8Value::IsDouble is true for ints and 4 would otherwise
  // be described as a double.
  if (value->IsInt())
    return Typed("int", value->GetIntValue());
  if (value->IsDouble())
    return Typed("double", value->GetDoubleValue());
  if (value->IsString())
    return Typed("string", value->GetStringValue().ToString());
  // Arrays and functions also answer true to IsObject, so "object" is left for last.
  if (value->IsArray())
    return Typed("array");
  if (value->IsFunction())
    return Typed("function");
  return Typed("object");
}

CefRefPtr<CefV8Value> V8ValueFromJson(const Json::Value& typed) {
  const std::string type = typed["type"].asString();
  // Stays a null JSON value when the member is absent, as for "null" or "object"; the const lookup
  // adds nothing to the input.
  const Json::Value& content = typed["value"];
  if (type == "null")
    return CefV8Value::CreateNull();
  if (type == "bool")
    return CefV8Value::CreateBool(content.asBool());
  if (type == "int")
    return CefV8Value::CreateInt(content.asInt());
  if (type == "double")
    return CefV8Value::CreateDouble(content.asDouble());
  if (type == "string")
    return CefV8Value::CreateString(content.asString());
  // Made without an engine handle, so an engine can tell its kind but has no object behind it.
  if (type == "object")
    return new V8Value(V8Value::Kind::kObject);
  if (type == "array")
    return new V8Value(V8Value::Kind::kArray);
  if (type == "function")
    return new V8Value(V8Value::Kind::kFunction);
  return CefV8Value::CreateUndefined();
}

CefV8ValueList V8ValuesFromJson(const Json::Value& typed_values) {
  CefV8ValueList values;
  for (const Json::Value& typed : typed_values)
    values.push_back(V8ValueFromJson(typed));
  return values;
}

}  // namespace standin
