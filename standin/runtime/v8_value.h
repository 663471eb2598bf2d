#ifndef STANDIN_RUNTIME_V8_VALUE_H_
#define STANDIN_RUNTIME_V8_VALUE_H_

#include <cstdint>
#include <memory>

#include "include/cef_v8.h"

namespace standin {

// What a script engine keeps for a value that only it can represent (an
// object, an array, a function).
class EngineHandle {
 public:
  virtual ~EngineHandle() = default;
};

// CefV8Value holding a copy of a primitive or, for objects, arrays and
// functions, an optional engine handle.
class V8Value : public CefV8Value {
 public:
  enum class Kind {
    kUndefined,
    kNull,
    kBool,
    kInt,
    kDouble,
    kString,
    kObject,
    kArray,
    kFunction,
  };

  explicit V8Value(Kind kind) : kind_(kind) {}
  V8Value(Kind kind, std::unique_ptr<EngineHandle> handle);
  V8Value(const V8Value&) = delete;
  V8Value& operator=(const V8Value&) = delete;

  static CefRefPtr<V8Value> FromBool(bool value);
  static CefRefPtr<V8Value> FromInt(int32_t value);
  static CefRefPtr<V8Value> FromDouble(double value);
  static CefRefPtr<V8Value> FromString(const CefString& value);

  Kind kind() const { return kind_; }
  // The text of a string value, empty for any other.
  const CefString& string_value() const { return string_value_; }
  // Null unless an engine made the value.
  EngineHandle* engine_handle() const { return handle_.get(); }

  // CefV8Value methods.
  bool IsValid() override { return true; }
  bool IsUndefined() override { return kind_ == Kind::kUndefined; }
  bool IsNull() override { return kind_ == Kind::kNull; }
  bool IsBool() override { return kind_ == Kind::kBool; }
  bool IsInt() override { return kind_ == Kind::kInt; }
  bool IsDouble() override {
    return kind_ == Kind::kInt || kind_ == Kind::kDouble;
  }
  bool IsString() override { return kind_ == Kind::kString; }
  bool IsObject() override {
    return kind_ == Kind::kObject || kind_ == Kind::kArray ||
           kind_ == Kind::kFunction;
  }
  bool IsArray() override { return kind_ == Kind::kArray; }
  bool IsFunction() override { return kind_ == Kind::kFunction; }
  bool GetBoolValue() override { return kind_ == Kind::kBool && bool_value_; }
  int32_t GetIntValue() override;
  double GetDoubleValue() override;
  CefString GetStringValue() override;

 private:
  ~V8Value() override;

  const Kind kind_;
  bool bool_value_ = false;
  int32_t int_value_ = 0;
  double double_value_ = 0;
  CefString string_value_;
  const std::unique_ptr<EngineHandle> handle_;

  IMPLEMENT_REFCOUNTING(V8Value);
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_V8_VALUE_H_
