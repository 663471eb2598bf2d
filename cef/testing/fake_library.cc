/*
 * Stands in for libcef's C entry points: those with a hook in one shared table pass their
 * arguments to it and return its answer unchanged, and the API hash is read from the same table. A
 * test installs its hooks before the code under test reaches the exports, and a reset drops them
 * all at once.
 */
#include "cef/testing/fake_library.h"

#include "cef/binding/api_hash.h"
#include "cef/binding/capi/version.h"

namespace cef_binding {

namespace {

FakeLibrary MakeDefault() {
  FakeLibrary library;
  library.api_hash = cef_binding::kBuiltApiHash;
  return library;
}

// Calling an empty std::function throws, so the hook is tested first. Result() is then 0 for int
// and null for a pointer. Callers must name Result, which cannot be deduced.
template <class Result, class Hook, class... Args>
Result Call(const Hook& hook, Args... args) {
  return hook ? hook(args...) : Result();
}

}  // namespace

FakeLibrary& Library() {
  // Built on first use, so a static initializer in another source file can install hooks before
  // this file's own statics would be ready.
  static FakeLibrary library = MakeDefault();
  return library;
}

void ResetLibrary() {
  // Assigns in place, so references from Library() stay valid. It must not run inside a hook,
  // whose function object it would destroy.
  Library() = MakeDefault();
}

}  // namespace cef_binding

using cef_binding::Library;

extern "C" {

const char* cef_api_hash(int entry) {
  // The pointer goes into the table's string and lasts only until the hash is changed or reset.
  return entry == 0 ? Library().api_hash.c_str() : nullptr;
}

int cef_execute_process(const cef_main_args_t* args,
                        cef_app_t* application,
                        void* windows_sandbox_info) {
  return cef_binding::Call<int>(Library().execute_process, args, application,
                                windows_sandbox_info);
}

int cef_initialize(const cef_main_args_t* args,
                   const cef_settings_t* settings,
                   cef_app_t* application,
                   void* windows_sandbox_info) {
  return cef_binding::Call<int>(Library().initialize, args, settings,
                                application, windows_sandbox_info);
}

void cef_shutdown(void) {}

void cef_do_message_loop_work(void) {}

// The request context is dropped here, so a hook cannot see which one was passed.
int cef_browser_host_create_browser(const cef_window_info_t* window_info,
                                    cef_client_t* client,
                                    const cef_string_t* url,
                                    const cef_browser_settings_t* settings,
                                    struct _cef_request_context_t*) {
  return cef_binding::Call<int>(Library().create_browser, window_info, client,
                                url, settings);
}

int cef_register_extension(const cef_string_t* extension_name,
                           const cef_string_t* javascript_code,
                           cef_v8handler_t* handler) {
  return cef_binding::Call<int>(Library().register_extension, extension_name,
                                javascript_code, handler);
}

cef_v8context_t* cef_v8context_get_current_context(void) {
  // No reference is added on the way: the hook itself must add the one the caller will release.
  return cef_binding::Call<cef_v8context_t*>(Library().current_context);
}

cef_v8context_t* cef_v8context_get_entered_context(void) {
  return cef_binding::Call<cef_v8context_t*>(Library().entered_context);
}

cef_v8value_t* cef_v8value_create_bool(int value) {
  return cef_binding::Call<cef_v8value_t*>(Library().create_bool, value);
}

cef_v8value_t* cef_v8value_create_string(const cef_string_t* value) {
  return cef_binding::Call<cef_v8value_t*>(Library().create_string, value);
}

cef_process_message_t* cef_process_message_create(const cef_string_t* name) {
  return cef_binding::Call<cef_process_message_t*>(Library().create_message,
                                                   name);
}

cef_command_line_t* cef_command_line_get_global(void) {
  return cef_binding::Call<cef_command_line_t*>(Library().global_command_line);
}

}  // extern "C"
