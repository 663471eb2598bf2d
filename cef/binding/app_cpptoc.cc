#include "cef/binding/app_cpptoc.h"

#include "cef/binding/browser_process_handler_cpptoc.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/command_line_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/render_process_handler_cpptoc.h"
#include "cef/binding/resource_bundle_handler_cpptoc.h"
#include "cef/binding/scheme_registrar_ctocpp.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK
OnBeforeCommandLineProcessing(cef_app_t* self,
                              const cef_string_t* process_type,
                              cef_command_line_t* command_line) {
  NoThrow("on_before_command_line_processing", [&] {
    CefRefPtr<CefCommandLine> command_line_object =
        CommandLineCToCpp::Adopt(command_line);
    AppCppToC::Get(self)->OnBeforeCommandLineProcessing(
        CopyString(process_type), command_line_object);
  });
}

void CEF_CALLBACK OnRegisterCustomSchemes(cef_app_t* self,
                                          cef_scheme_registrar_t* registrar) {
  NoThrow("on_register_custom_schemes", [&] {
    AppCppToC::Get(self)->OnRegisterCustomSchemes(
        SchemeRegistrarCToCpp::Adopt(registrar));
  });
}

cef_resource_bundle_handler_t* CEF_CALLBACK
GetResourceBundleHandler(cef_app_t* self) {
  return NoThrow("get_resource_bundle_handler",
                 static_cast<cef_resource_bundle_handler_t*>(nullptr), [&] {
                   return ResourceBundleHandlerCppToC::Wrap(
                       AppCppToC::Get(self)->GetResourceBundleHandler());
                 });
}

cef_browser_process_handler_t* CEF_CALLBACK
GetBrowserProcessHandler(cef_app_t* self) {
  return NoThrow("get_browser_process_handler",
                 static_cast<cef_browser_process_handler_t*>(nullptr), [&] {
                   return BrowserProcessHandlerCppToC::Wrap(
                       AppCppToC::Get(self)->GetBrowserProcessHandler());
                 });
}

cef_render_process_handler_t* CEF_CALLBACK
GetRenderProcessHandler(cef_app_t* self) {
  return NoThrow("get_render_process_handler",
                 static_cast<cef_render_process_handler_t*>(nullptr), [&] {
                   return RenderProcessHandlerCppToC::Wrap(
                       AppCppToC::Get(self)->GetRenderProcessHandler());
                 });
}

}  // namespace

// static
void AppCppToC::FillSlots(cef_app_t* structure) {
  structure->on_before_command_line_processing = &OnBeforeCommandLineProcessing;
  structure->on_register_custom_schemes = &OnRegisterCustomSchemes;
  structure->get_resource_bundle_handler = &GetResourceBundleHandler;
  structure->get_browser_process_handler = &GetBrowserProcessHandler;
  structure->get_render_process_handler = &GetRenderProcessHandler;
}

}  // namespace cef_binding
