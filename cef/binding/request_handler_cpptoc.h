/*
 * Declares the type that ties CefRequestHandler to cef_request_handler_t through the CppToC
 * template, which takes the class itself as its first argument.
 */
#ifndef CEF_BINDING_REQUEST_HANDLER_CPPTOC_H_
#define CEF_BINDING_REQUEST_HANDLER_CPPTOC_H_

#include "cef/binding/capi/client.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_request_handler.h"

namespace cef_binding {

// Our request handler as libcef calls it.
class RequestHandlerCppToC : public CppToC<RequestHandlerCppToC,
                                           CefRequestHandler,
                                           cef_request_handler_t> {
 public:
  static constexpr char kFamily[] = "request_handler";
  // Sets on_render_process_terminated and leaves the rest of |structure| as it was.
  static void FillSlots(cef_request_handler_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_REQUEST_HANDLER_CPPTOC_H_
