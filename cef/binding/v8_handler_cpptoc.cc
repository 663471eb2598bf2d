/*
 * Lets script call a C++ V8 handler: libcef calls v8handler_execute, which wraps the C values,
 * runs Execute and writes back the return value and the exception text. The values passed in are
 * adopted before the arguments are checked, so that an early return leaves none of them without an
 * owner. CefRegisterExtension goes the other way and gives libcef a wrapped handler with the
 * extension's name and source.
 */
#include "cef/binding/v8_handler_cpptoc.h"

#include "cef/binding/cef_strings.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/v8_value_ctocpp.h"

namespace cef_binding {

namespace {

int CEF_CALLBACK v8handler_execute(cef_v8handler_t* self,
                                   const cef_string_t* name,
                                   cef_v8value_t* object,
                                   size_t arguments_count,
                                   cef_v8value_t* const* arguments,
                                   cef_v8value_t** retval,
                                   cef_string_t* exception) {
  const char* const slot = __func__;
  // Whatever happens below, |retval| goes out null or with a reference.
  cef_v8value_t* incoming = nullptr;
  // The old value is lifted out and the slot cleared before NoThrow starts. If the body then
  // returns early, the caller finds null there and not a pointer that Adopt has already taken.
  if (retval) {
    incoming = *retval;
    *retval = nullptr;
  }
  return NoThrow(slot, 0, [&] {
    CefRefPtr<CefV8Value> result = V8ValueCToCpp::Adopt(incoming);
    CefRefPtr<CefV8Value> receiver = V8ValueCToCpp::Adopt(object);
    CefV8ValueList values;
    // The checks come later, so a null array must be kept out of the loop here: with null and a
    // count of 2, |values| stays empty and nothing is read.
    if (arguments) {
      values.reserve(arguments_count);
      for (size_t i = 0; i < arguments_count; ++i) {
        values.push_back(V8ValueCToCpp::Adopt(arguments[i]));
      }
    }
    if (!Present(slot, "self", self, "name", name, "object", object, "retval",
                 retval, "exception", exception) ||
        !PresentArray(slot, "arguments", arguments, arguments_count)) {
      return 0;
    }
    CefString thrown = CopyString(exception);
    const bool handled = V8HandlerCppToC::Get(self)->Execute(
        CopyString(name), receiver, values, result, thrown);
    // Written back whether or not the handler reported the call as handled.
    SetString(thrown, exception);
    // Present() saw |retval| set; the analyzer does not follow it there.
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference)
    *retval = V8ValueCToCpp::PassReference(result.get());
    return handled ? 1 : 0;
  });
}

}  // namespace

// static
void V8HandlerCppToC::FillSlots(cef_v8handler_t* structure) {
  structure->execute = &v8handler_execute;
}

}  // namespace cef_binding

bool CefRegisterExtension(const CefString& extension_name,
                          const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler) {
  // Both strings are lent by address and must live until cef_register_extension returns.
  const cef_string_t name = cef_binding::BorrowString(extension_name);
  const cef_string_t code = cef_binding::BorrowString(javascript_code);
  return cef_register_extension(
             &name, &code, cef_binding::V8HandlerCppToC::Wrap(handler)) != 0;
}
