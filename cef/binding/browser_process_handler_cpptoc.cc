/*
 * Supplies the C functions behind a cef_browser_process_handler_t and stores them in its slots.
 * Only a child-process launch goes on to our C++ handler, and it runs inside NoThrow so that no
 * exception unwinds into libcef.
 */
#include "cef/binding/browser_process_handler_cpptoc.h"

#include "cef/binding/capi/values.h"
#include "cef/binding/command_line_ctocpp.h"
#include "cef/binding/no_throw.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/ownership.h"

namespace cef_binding {

namespace {

void CEF_CALLBACK browser_process_handler_on_context_initialized(
    cef_browser_process_handler_t*) {}

void CEF_CALLBACK browser_process_handler_on_before_child_process_launch(
    cef_browser_process_handler_t* self,
    cef_command_line_t* command_line) {
  // Taken outside the lambda, because inside it __func__ would name the lambda's call operator
  // instead of the slot.
  const char* const slot = __func__;
  NoThrow(slot, [&] {
    // Adopted before the null check, so the command line's reference is released on every path,
    // even when |self| is null.
    CefRefPtr<CefCommandLine> command_line_object =
        CommandLineCToCpp::Adopt(command_line);
    if (!Present(slot, "self", self, "command_line", command_line)) {
      return;
    }
    BrowserProcessHandlerCppToC::Get(self)->OnBeforeChildProcessLaunch(
        command_line_object);
  });
}

void CEF_CALLBACK browser_process_handler_on_render_process_thread_created(
    cef_browser_process_handler_t*,
    cef_list_value_t* extra_info) {
  // Nothing reads the list, but its reference was handed to this slot.
  ReleaseReference(extra_info);
}

struct _cef_print_handler_t* CEF_CALLBACK
browser_process_handler_get_print_handler(cef_browser_process_handler_t*) {
  // Null means that there is no print handler.
  return nullptr;
}

}  // namespace

// static
void BrowserProcessHandlerCppToC::FillSlots(
    cef_browser_process_handler_t* structure) {
  structure->on_context_initialized =
      &browser_process_handler_on_context_initialized;
  structure->on_before_child_process_launch =
      &browser_process_handler_on_before_child_process_launch;
  structure->on_render_process_thread_created =
      &browser_process_handler_on_render_process_thread_created;
  structure->get_print_handler = &browser_process_handler_get_print_handler;
}

}  // namespace cef_binding
