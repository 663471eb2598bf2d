/*
 * Declares the wrapper that presents a cef_v8value_t as a CefV8Value, so that C++ code can test a
 * script value's type and read it without touching the C structure.
 */
#ifndef CEF_BINDING_V8_VALUE_CTOCPP_H_
#define CEF_BINDING_V8_VALUE_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/v8.h"
#include "include/cef_v8.h"

namespace cef_binding {

// A script value of libcef's renderer.
class V8ValueCToCpp : public CToCpp<V8ValueCToCpp, CefV8Value, cef_v8value_t> {
 public:
  static constexpr char kFamily[] = "v8value";
  explicit V8ValueCToCpp(cef_v8value_t* structure) : CToCpp(structure) {}

  // CefV8Value methods.
  bool IsValid() override;
  bool IsUndefined() override;
  bool IsNull() override;
  bool IsBool() override;
  bool IsInt() override;
  bool IsDouble() override;
  bool IsString() override;
  bool IsObject() override;
  bool IsArray() override;
  bool IsFunction() override;
  bool GetBoolValue() override;
  // This getter and the others return a plain result with no error flag, so a caller unsure of the
  // type asks the matching type test first.
  int32_t GetIntValue() override;
  double GetDoubleValue() override;
  CefString GetStringValue() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_V8_VALUE_CTOCPP_H_
