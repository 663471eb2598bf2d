#ifndef CEF_BINDING_LIST_VALUE_CTOCPP_H_
#define CEF_BINDING_LIST_VALUE_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/values.h"
#include "include/cef_values.h"

namespace cef_binding {

// A list value of libcef. A negative index is refused here, before the
// library sees it.
class ListValueCToCpp
    : public CToCpp<ListValueCToCpp, CefListValue, cef_list_value_t> {
 public:
  static constexpr char kFamily[] = "list_value";
  explicit ListValueCToCpp(cef_list_value_t* structure) : CToCpp(structure) {}

  // CefListValue methods.
  bool IsValid() override;
  bool SetSize(size_t size) override;
  size_t GetSize() override;
  CefValueType GetType(int index) override;
  bool GetBool(int index) override;
  int GetInt(int index) override;
  double GetDouble(int index) override;
  CefString GetString(int index) override;
  bool SetNull(int index) override;
  bool SetBool(int index, bool value) override;
  bool SetInt(int index, int value) override;
  bool SetDouble(int index, double value) override;
  bool SetString(int index, const CefString& value) override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_LIST_VALUE_CTOCPP_H_
