/*
 * Declares the C++ face of cef_scheme_registrar_t, a CefSchemeRegistrar whose AddCustomScheme is
 * forwarded to the C structure that the CToCpp base gives access to.
 */
#ifndef CEF_BINDING_SCHEME_REGISTRAR_CTOCPP_H_
#define CEF_BINDING_SCHEME_REGISTRAR_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/app.h"
#include "include/cef_scheme.h"

namespace cef_binding {

// libcef's registrar of custom schemes.
class SchemeRegistrarCToCpp : public CToCpp<SchemeRegistrarCToCpp,
                                            CefSchemeRegistrar,
                                            cef_scheme_registrar_t> {
 public:
  static constexpr char kFamily[] = "scheme_registrar";
  // Explicit, so that a raw structure pointer does not turn into a wrapper by implicit conversion.
  // The class adds no fields of its own.
  explicit SchemeRegistrarCToCpp(cef_scheme_registrar_t* structure)
      : CToCpp(structure) {}

  // CefSchemeRegistrar methods.
  bool AddCustomScheme(const CefString& scheme_name,
                       bool is_standard,
                       bool is_local,
                       bool is_display_isolated) override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_SCHEME_REGISTRAR_CTOCPP_H_
