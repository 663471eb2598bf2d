/*
 * Declares the C++ face of a message that lives behind a cef_process_message_t: a call on the
 * CefProcessMessage interface goes out through the structure's own function pointers. The class
 * passes itself to CToCpp as a template argument, so the base knows the concrete type at compile
 * time.
 */
#ifndef CEF_BINDING_PROCESS_MESSAGE_CTOCPP_H_
#define CEF_BINDING_PROCESS_MESSAGE_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/values.h"
#include "include/cef_process_message.h"

namespace cef_binding {

// A process message made by libcef.
class ProcessMessageCToCpp : public CToCpp<ProcessMessageCToCpp,
                                           CefProcessMessage,
                                           cef_process_message_t> {
 public:
  static constexpr char kFamily[] = "process_message";
  explicit ProcessMessageCToCpp(cef_process_message_t* structure)
      : CToCpp(structure) {}

  // CefProcessMessage methods.
  bool IsValid() override;
  CefString GetName() override;
  CefRefPtr<CefListValue> GetArgumentList() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_PROCESS_MESSAGE_CTOCPP_H_
