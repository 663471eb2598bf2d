// C declarations of libcef 3.2454: the application, its process handlers
// and the process-level functions.
#ifndef CEF_BINDING_CAPI_APP_H_
#define CEF_BINDING_CAPI_APP_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/capi/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declared at file scope because in C a structure first named inside a parameter list is a
// separate type that ends with that list, and the slots below would then not match the other
// headers.
struct _cef_browser_t;
struct _cef_command_line_t;
struct _cef_domnode_t;
struct _cef_frame_t;
struct _cef_list_value_t;
struct _cef_load_handler_t;
struct _cef_process_message_t;
struct _cef_request_t;
struct _cef_v8context_t;
struct _cef_v8exception_t;
struct _cef_v8stack_trace_t;
// Only passed through.
struct _cef_print_handler_t;

// The library finds each slot by its offset, so in this and the following structures members
// cannot be reordered, dropped or retyped, and slots the binding never uses must stay to keep the
// later ones in place.
typedef struct _cef_scheme_registrar_t {
  cef_base_t base;
  int(CEF_CALLBACK* add_custom_scheme)(struct _cef_scheme_registrar_t* self,
                                       const cef_string_t* scheme_name,
                                       int is_standard,
                                       int is_local,
                                       int is_display_isolated);
} cef_scheme_registrar_t;

// Lets the application replace the library's own strings and resources. Each slot answers 1 when
// it has filled its output parameters and 0 to leave the library's default in use.
typedef struct _cef_resource_bundle_handler_t {
  cef_base_t base;
  int(CEF_CALLBACK* get_localized_string)(
      struct _cef_resource_bundle_handler_t* self,
      int string_id,
      cef_string_t* string);
  int(CEF_CALLBACK* get_data_resource)(
      struct _cef_resource_bundle_handler_t* self,
      int resource_id,
      void** data,
      size_t* data_size);
  int(CEF_CALLBACK* get_data_resource_for_scale)(
      struct _cef_resource_bundle_handler_t* self,
      int resource_id,
      cef_scale_factor_t scale_factor,
      void** data,
      size_t* data_size);
} cef_resource_bundle_handler_t;

// Called in the browser process. The command line and the list each arrive with a reference that
// the slot has to release, even when it ignores them.
typedef struct _cef_browser_process_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_context_initialized)(
      struct _cef_browser_process_handler_t* self);
  void(CEF_CALLBACK* on_before_child_process_launch)(
      struct _cef_browser_process_handler_t* self,
      struct _cef_command_line_t* command_line);
  void(CEF_CALLBACK* on_render_process_thread_created)(
      struct _cef_browser_process_handler_t* self,
      struct _cef_list_value_t* extra_info);
  // A structure returned to the library carries a reference for it; null means none.
  struct _cef_print_handler_t*(CEF_CALLBACK* get_print_handler)(
      struct _cef_browser_process_handler_t* self);
} cef_browser_process_handler_t;

// Called in a renderer. Structure arguments other than |self| carry a reference for the slot,
// while enums and ints are plain values.
typedef struct _cef_render_process_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_render_thread_created)(
      struct _cef_render_process_handler_t* self,
      struct _cef_list_value_t* extra_info);
  void(CEF_CALLBACK* on_web_kit_initialized)(
      struct _cef_render_process_handler_t* self);
  void(CEF_CALLBACK* on_browser_created)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser);
  void(CEF_CALLBACK* on_browser_destroyed)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser);
  struct _cef_load_handler_t*(CEF_CALLBACK* get_load_handler)(
      struct _cef_render_process_handler_t* self);
  // Returning 1 cancels the navigation and 0 lets it go on.
  int(CEF_CALLBACK* on_before_navigation)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_request_t* request,
      cef_navigation_type_t navigation_type,
      int is_redirect);
  // Paired with on_context_released: references kept to this context, or to values from it, have
  // to be dropped by the time that slot is called for it.
  void(CEF_CALLBACK* on_context_created)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_v8context_t* context);
  void(CEF_CALLBACK* on_context_released)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_v8context_t* context);
  // Five structures follow |self|, so five references have to be released here.
  void(CEF_CALLBACK* on_uncaught_exception)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_v8context_t* context,
      struct _cef_v8exception_t* exception,
      struct _cef_v8stack_trace_t* stack_trace);
  // |node| is null when no node has focus.
  void(CEF_CALLBACK* on_focused_node_changed)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_domnode_t* node);
  // Returns 1 when the message was handled. |source_process| names the sender and needs no
  // release.
  int(CEF_CALLBACK* on_process_message_received)(
      struct _cef_render_process_handler_t* self,
      struct _cef_browser_t* browser,
      cef_process_id_t source_process,
      struct _cef_process_message_t* message);
} cef_render_process_handler_t;

// The root from which the library obtains the other handlers: each process asks the getters for
// the ones it needs. A getter returns a structure with a reference for the library, or null for
// default behavior.
typedef struct _cef_app_t {
  cef_base_t base;
  // |process_type| is borrowed for the call, whereas |command_line| comes with a reference to
  // release.
  void(CEF_CALLBACK* on_before_command_line_processing)(
      struct _cef_app_t* self,
      const cef_string_t* process_type,
      struct _cef_command_line_t* command_line);
  void(CEF_CALLBACK* on_register_custom_schemes)(
      struct _cef_app_t* self,
      struct _cef_scheme_registrar_t* registrar);
  struct _cef_resource_bundle_handler_t*(
      CEF_CALLBACK* get_resource_bundle_handler)(struct _cef_app_t* self);
  struct _cef_browser_process_handler_t*(
      CEF_CALLBACK* get_browser_process_handler)(struct _cef_app_t* self);
  struct _cef_render_process_handler_t*(
      CEF_CALLBACK* get_render_process_handler)(struct _cef_app_t* self);
} cef_app_t;

// Runs a sub-process to its end and returns its exit code; -1 at once for
// the browser process (no --type= switch).
int cef_execute_process(const cef_main_args_t* args,
                        cef_app_t* application,
                        void* windows_sandbox_info);
// Browser process: true on success.
int cef_initialize(const cef_main_args_t* args,
                   const cef_settings_t* settings,
                   cef_app_t* application,
                   void* windows_sandbox_info);
// Called once before the process exits, on the thread that called cef_initialize, after all
// browsers are closed and references to library objects are dropped.
void cef_shutdown(void);
// Does one round of pending work and returns, for a program that runs its own loop. It has to be
// called regularly on the thread that initialized CEF, and not together with
// multi_threaded_message_loop.
void cef_do_message_loop_work(void);

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_APP_H_
