#ifndef CEF_BINDING_CLIENT_CPPTOC_H_
#define CEF_BINDING_CLIENT_CPPTOC_H_

#include "cef/binding/capi/client.h"
#include "cef/binding/cpp_to_c.h"
#include "include/cef_client.h"

namespace cef_binding {

// Our browser client as libcef calls it. The handlers it has no getter for
// stay null slots, which libcef treats as no handler.
class ClientCppToC : public CppToC<ClientCppToC, CefClient, cef_client_t> {
 public:
  static constexpr char kFamily[] = "client";
  static void FillSlots(cef_client_t* structure);
};

}  // namespace cef_binding

#endif  // CEF_BINDING_CLIENT_CPPTOC_H_
