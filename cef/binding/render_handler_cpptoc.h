/*
 * Declares the adapter that puts a C structure in front of a CefRenderHandler. FillSlots supplies
 * the function pointers for the callbacks handled here, and CppToC is given the adapter's own type
 * to work with.
 */
#ifndef CEF_BINDING_RENDER_HANDLER_CPPTOC_H_
#define CEF_BINDING_RENDER_HANDLER_CPPTOC_H_

#include "cef/binding/capi/client.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_render_handler.h"

namespace cef_binding {

// Our windowless view as libcef calls it.
class RenderHandlerCppToC : public CppToC<RenderHandlerCppToC,
                                          CefRenderHandler,
                                          cef_render_handler_t> {
 public:
  static constexpr char kFamily[] = "render_handler";
  static void FillSlots(cef_render_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_RENDER_HANDLER_CPPTOC_H_
