/*
 * Declares the wrapper that presents a CefLifeSpanHandler of ours to libcef as a
 * cef_life_span_handler_t. It adds only the family's name and the function that fills the
 * structure's slots; Wrap and Get come from the CppToC base.
 */
#ifndef CEF_BINDING_LIFE_SPAN_HANDLER_CPPTOC_H_
#define CEF_BINDING_LIFE_SPAN_HANDLER_CPPTOC_H_

#include "cef/binding/capi/client.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_life_span_handler.h"

namespace cef_binding {

// Our life span handler as libcef calls it.
class LifeSpanHandlerCppToC : public CppToC<LifeSpanHandlerCppToC,
                                            CefLifeSpanHandler,
                                            cef_life_span_handler_t> {
 public:
  static constexpr char kFamily[] = "life_span_handler";
  static void FillSlots(cef_life_span_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_LIFE_SPAN_HANDLER_CPPTOC_H_
