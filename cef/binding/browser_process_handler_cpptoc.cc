#include "cef/binding/browser_process_handler_cpptoc.h"

#include "cef/binding/capi/values.h"
#include "cef/binding/command_line_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/ownership.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK OnContextInitialized(cef_browser_process_handler_t*) {}

void CEF_CALLBACK
OnBeforeChildProcessLaunch(cef_browser_process_handler_t* self,
                           cef_command_line_t* command_line) {
  NoThrow("on_before_child_process_launch", [&] {
    BrowserProcessHandlerCppToC::Get(self)->OnBeforeChildProcessLaunch(
        CommandLineCToCpp::Adopt(command_line));
  });
}

void CEF_CALLBACK OnRenderProcessThreadCreated(cef_browser_process_handler_t*,
                                               cef_list_value_t* extra_info) {
  ReleaseReference(extra_info);
}

struct _cef_print_handler_t* CEF_CALLBACK
GetPrintHandler(cef_browser_process_handler_t*) {
  return nullptr;
}

}  // namespace

// static
void BrowserProcessHandlerCppToC::FillSlots(
    cef_browser_process_handler_t* structure) {
  structure->on_context_initialized = &OnContextInitialized;
  structure->on_before_child_process_launch = &OnBeforeChildProcessLaunch;
  structure->on_render_process_thread_created = &OnRenderProcessThreadCreated;
  structure->get_print_handler = &GetPrintHandler;
}

}  // namespace cef_binding
