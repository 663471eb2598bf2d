/*
 * Implements script values as a fixed kind plus a copy of the content. The factories construct the
 * value with its kind and then fill the one field that belongs to it; the getters check the kind
 * first and give zero or an empty string on a mismatch. The static CefV8Value functions go through
 * these factories or, where there is no content, straight to the constructor.
 */
#include "standin/runtime/v8_value.h"

#include <utility>

namespace standin {

V8Value::V8Value(Kind kind, std::unique_ptr<EngineHandle> handle)
    : kind_(kind), handle_(std::move(handle)) {}

V8Value::~V8Value() = default;

CefRefPtr<V8Value> V8Value::FromBool(bool value) {
  CefRefPtr<V8Value> result = new V8Value(Kind::kBool);
  result->bool_value_ = value;
  return result;
}

CefRefPtr<V8Value> V8Value::FromInt(int32_t value) {
  CefRefPtr<V8Value> result = new V8Value(Kind::kInt);
  result->int_value_ = value;
  return result;
}

CefRefPtr<V8Value> V8Value::FromDouble(double value) {
  CefRefPtr<V8Value> result = new V8Value(Kind::kDouble);
  result->double_value_ = value;
  return result;
}

CefRefPtr<V8Value> V8Value::FromString(const CefString& value) {
  CefRefPtr<V8Value> result = new V8Value(Kind::kString);
  result->string_value_ = value;
  return result;
}

// Does not convert: a double of 2.5 read as an int gives 0, not 2.
int32_t V8Value::GetIntValue() {
  return kind_ == Kind::kInt ? int_value_ : 0;
}

double V8Value::GetDoubleValue() {
  // Matches IsDouble, which is true for ints: an int of 7 reads as 7.0.
  if (kind_ == Kind::kInt)
    return int_value_;
  return kind_ == Kind::kDouble ? double_value_ : 0;
}

CefString V8Value::GetStringValue() {
  return kind_ == Kind::kString ? string_value_ : CefString();
}

}  // namespace standin

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined() {
  return new standin::V8Value(standin::V8Value::Kind::kUndefined);
}

CefRefPtr<CefV8Value> CefV8Value::CreateNull() {
  return new standin::V8Value(standin::V8Value::Kind::kNull);
}

CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return standin::V8Value::FromBool(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateInt(int32_t value) {
  return standin::V8Value::FromInt(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateDouble(double value) {
  return standin::V8Value::FromDouble(value);
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  return standin::V8Value::FromString(value);
}
