/*
 * Ties CefDisplayHandler to its C structure: CppToC makes and counts the wrappers and calls
 * FillSlots for each new one, and the slot reaches the handler through Get.
 */
#ifndef CEF_BINDING_DISPLAY_HANDLER_CPPTOC_H_
#define CEF_BINDING_DISPLAY_HANDLER_CPPTOC_H_

#include "cef/binding/capi/client.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_display_handler.h"

namespace cef_binding {

// Our display handler as libcef calls it.
class DisplayHandlerCppToC : public CppToC<DisplayHandlerCppToC,
                                           CefDisplayHandler,
                                           cef_display_handler_t> {
 public:
  static constexpr char kFamily[] = "display_handler";
  static void FillSlots(cef_display_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_DISPLAY_HANDLER_CPPTOC_H_
