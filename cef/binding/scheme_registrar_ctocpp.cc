/*
 * Passes a custom scheme's registration to libcef's C structure and turns the int answer into a
 * bool.
 */
#include "cef/binding/scheme_registrar_ctocpp.h"

#include "cef/binding/cef_strings.h"

namespace cef_binding {

bool SchemeRegistrarCToCpp::AddCustomScheme(const CefString& scheme_name,
                                            bool is_standard,
                                            bool is_local,
                                            bool is_display_isolated) {
  // A named local, because the call takes its address; it lives until the call has returned.
  const cef_string_t borrowed = BorrowString(scheme_name);
  return structure()->add_custom_scheme(structure(), &borrowed, is_standard,
                                        is_local, is_display_isolated) != 0;
}

}  // namespace cef_binding
