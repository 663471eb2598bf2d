/*
 * Declares the adapter through which a cef_render_process_handler_t leads to a
 * CefRenderProcessHandler. CppToC receives the adapter's own type along with the two it connects,
 * and FillSlots provides the C functions that make the calls.
 */
#ifndef CEF_BINDING_RENDER_PROCESS_HANDLER_CPPTOC_H_
#define CEF_BINDING_RENDER_PROCESS_HANDLER_CPPTOC_H_

#include "cef/binding/capi/app.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_render_process_handler.h"

namespace cef_binding {

// Our render-process handler as libcef calls it.
class RenderProcessHandlerCppToC : public CppToC<RenderProcessHandlerCppToC,
                                                 CefRenderProcessHandler,
                                                 cef_render_process_handler_t> {
 public:
  static constexpr char kFamily[] = "render_process_handler";
  static void FillSlots(cef_render_process_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_RENDER_PROCESS_HANDLER_CPPTOC_H_
