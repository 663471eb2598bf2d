#ifndef CEF_TESTING_FAKE_LIBRARY_H_
#define CEF_TESTING_FAKE_LIBRARY_H_

#include <functional>
#include <string>

#include "cef/binding/capi/app.h"
#include "cef/binding/capi/browser.h"
#include "cef/binding/capi/client.h"
#include "cef/binding/capi/v8.h"
#include "cef/binding/capi/values.h"

namespace cef_binding {

// What libcef's non-string exports do in a test program (fake_library.cc
// defines them): each calls its hook, and without one answers null or 0.
// The API hash is the one the binding was built for unless set.
struct FakeLibrary {
  std::string api_hash;
  std::function<int(const cef_main_args_t*, cef_app_t*, void*)> execute_process;
  std::function<
      int(const cef_main_args_t*, const cef_settings_t*, cef_app_t*, void*)>
      initialize;
  std::function<int(const cef_window_info_t*,
                    cef_client_t*,
                    const cef_string_t*,
                    const cef_browser_settings_t*)>
      create_browser;
  std::function<int(const cef_string_t*, const cef_string_t*, cef_v8handler_t*)>
      register_extension;
  std::function<cef_v8context_t*()> current_context;
  std::function<cef_v8context_t*()> entered_context;
  std::function<cef_v8value_t*(int)> create_bool;
  std::function<cef_v8value_t*(const cef_string_t*)> create_string;
  std::function<cef_process_message_t*(const cef_string_t*)> create_message;
  std::function<cef_command_line_t*()> global_command_line;
};

// The hooks in force; Reset() puts back the defaults.
FakeLibrary& Library();
void ResetLibrary();

}  // namespace cef_binding

#endif  // CEF_TESTING_FAKE_LIBRARY_H_
