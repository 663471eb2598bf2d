#ifndef CEF_BINDING_REQUEST_CTOCPP_H_
#define CEF_BINDING_REQUEST_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/values.h"
#include "include/cef_request.h"

namespace cef_binding {

// A request seen by libcef's renderer.
class RequestCToCpp : public CToCpp<RequestCToCpp, CefRequest, cef_request_t> {
 public:
  static constexpr char kFamily[] = "request";
  explicit RequestCToCpp(cef_request_t* structure) : CToCpp(structure) {}

  // CefRequest methods.
  CefString GetURL() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_REQUEST_CTOCPP_H_
