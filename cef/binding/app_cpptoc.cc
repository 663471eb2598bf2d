/*
 * Fills the C structure through which libcef calls our application. A slot recovers the C++ object
 * from self with Get and forwards the call, turning structures it receives into C++ holders. The
 * getters go the other way and pass our handlers through HandOut as structures of their own
 * families.
 */
#include "cef/binding/app_cpptoc.h"

#include "cef/binding/browser_process_handler_cpptoc.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/command_line_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/render_process_handler_cpptoc.h"
#include "cef/binding/resource_bundle_handler_cpptoc.h"
#include "cef/binding/scheme_registrar_ctocpp.h"

namespace cef_binding {

namespace {

// |process_type| may be null: the browser process has none.
void CEF_CALLBACK
app_on_before_command_line_processing(cef_app_t* self,
                                      const cef_string_t* process_type,
                                      cef_command_line_t* command_line) {
  // Taken outside the lambda, where __func__ would name the lambda's call operator instead of the
  // slot.
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // Adopted before the check, so that the reference that came with the argument is released even
    // when self is null and the slot returns early.
    CefRefPtr<CefCommandLine> command_line_object =
        CommandLineCToCpp::Adopt(command_line);
    if (!Present(slot, "self", self, "command_line", command_line)) {
      return;
    }
    // A null process_type is left out of the check above because CopyString turns it into an empty
    // string.
    AppCppToC::Get(self)->OnBeforeCommandLineProcessing(
        CopyString(process_type), command_line_object);
  });
}

void CEF_CALLBACK
app_on_register_custom_schemes(cef_app_t* self,
                               cef_scheme_registrar_t* registrar) {
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // The holder again comes before the check, so an early return still drops the registrar's
    // reference.
    CefRefPtr<CefSchemeRegistrar> registrar_object =
        SchemeRegistrarCToCpp::Adopt(registrar);
    if (!Present(slot, "self", self, "registrar", registrar)) {
      return;
    }
    AppCppToC::Get(self)->OnRegisterCustomSchemes(registrar_object);
  });
}

cef_resource_bundle_handler_t* CEF_CALLBACK
app_get_resource_bundle_handler(cef_app_t* self) {
  // The template argument picks the adapter family for the handler, and __func__ is evaluated in
  // the slot itself and so carries its name.
  return HandOut<ResourceBundleHandlerCppToC>(__func__, self, [&] {
    return AppCppToC::Get(self)->GetResourceBundleHandler();
  });
}

cef_browser_process_handler_t* CEF_CALLBACK
app_get_browser_process_handler(cef_app_t* self) {
  return HandOut<BrowserProcessHandlerCppToC>(__func__, self, [&] {
    return AppCppToC::Get(self)->GetBrowserProcessHandler();
  });
}

cef_render_process_handler_t* CEF_CALLBACK
app_get_render_process_handler(cef_app_t* self) {
  return HandOut<RenderProcessHandlerCppToC>(__func__, self, [&] {
    return AppCppToC::Get(self)->GetRenderProcessHandler();
  });
}

}  // namespace

// static
void AppCppToC::FillSlots(cef_app_t* structure) {
  structure->on_before_command_line_processing =
      &app_on_before_command_line_processing;
  structure->on_register_custom_schemes = &app_on_register_custom_schemes;
  structure->get_resource_bundle_handler = &app_get_resource_bundle_handler;
  structure->get_browser_process_handler = &app_get_browser_process_handler;
  structure->get_render_process_handler = &app_get_render_process_handler;
}

}  // namespace cef_binding
