// C declarations of libcef 3.2454: browsers, their frames and the browser
// host of the browser process.
#ifndef CEF_BINDING_CAPI_BROWSER_H_
#define CEF_BINDING_CAPI_BROWSER_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/capi/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Needed ahead of its definition below, because the browser and its host refer to each other. The
// structures without a definition in this header are used only through pointers.
struct _cef_browser_host_t;
struct _cef_client_t;
struct _cef_process_message_t;
struct _cef_request_t;
struct _cef_v8context_t;
// Only passed through.
struct _cef_domvisitor_t;
struct _cef_drag_data_t;
struct _cef_navigation_entry_visitor_t;
struct _cef_pdf_print_callback_t;
struct _cef_request_context_t;
struct _cef_run_file_dialog_callback_t;
struct _cef_string_visitor_t;

// The base comes first, so a pointer to the frame is also a pointer to its reference count. The
// slots after it are found by offset: their order and types are the library's binary interface,
// and unused ones have to stay.
typedef struct _cef_frame_t {
  cef_base_t base;
  // Returns 0 once the frame is gone from the page. A reference keeps the structure alive but not
  // the frame it stands for.
  int(CEF_CALLBACK* is_valid)(struct _cef_frame_t* self);
  // The editing commands report nothing back, so a caller cannot tell from the call whether there
  // was anything to undo, cut or paste.
  void(CEF_CALLBACK* undo)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* redo)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* cut)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* copy)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* paste)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* del)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* select_all)(struct _cef_frame_t* self);
  void(CEF_CALLBACK* view_source)(struct _cef_frame_t* self);
  // Returns before the text is known; the visitor receives it later. The visitor's reference
  // passes to the library, which keeps it until then.
  void(CEF_CALLBACK* get_source)(struct _cef_frame_t* self,
                                 struct _cef_string_visitor_t* visitor);
  void(CEF_CALLBACK* get_text)(struct _cef_frame_t* self,
                               struct _cef_string_visitor_t* visitor);
  void(CEF_CALLBACK* load_request)(struct _cef_frame_t* self,
                                   struct _cef_request_t* request);
  // String arguments are borrowed for the call, so the caller keeps ownership and frees them
  // afterwards as usual.
  void(CEF_CALLBACK* load_url)(struct _cef_frame_t* self,
                               const cef_string_t* url);
  void(CEF_CALLBACK* load_string)(struct _cef_frame_t* self,
                                  const cef_string_t* string_val,
                                  const cef_string_t* url);
  void(CEF_CALLBACK* execute_java_script)(struct _cef_frame_t* self,
                                          const cef_string_t* code,
                                          const cef_string_t* script_url,
                                          int start_line);
  int(CEF_CALLBACK* is_main)(struct _cef_frame_t* self);
  int(CEF_CALLBACK* is_focused)(struct _cef_frame_t* self);
  // The caller owns the returned string and frees it with cef_string_userfree_utf16_free, not with
  // the clear function, which would leave the structure itself allocated.
  cef_string_userfree_t(CEF_CALLBACK* get_name)(struct _cef_frame_t* self);
  // The same 64-bit number that get_frame_byident takes to find the frame again.
  int64_t(CEF_CALLBACK* get_identifier)(struct _cef_frame_t* self);
  // Null for the main frame, which has no parent.
  struct _cef_frame_t*(CEF_CALLBACK* get_parent)(struct _cef_frame_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_url)(struct _cef_frame_t* self);
  // The result carries a reference for the caller, as every structure returned by a slot does.
  // Walking from frame to browser and back therefore takes two references, each to be released.
  struct _cef_browser_t*(CEF_CALLBACK* get_browser)(struct _cef_frame_t* self);
  // Usable only in a renderer, where the page's scripts run; the same goes for visit_dom.
  struct _cef_v8context_t*(CEF_CALLBACK* get_v8context)(
      struct _cef_frame_t* self);
  void(CEF_CALLBACK* visit_dom)(struct _cef_frame_t* self,
                                struct _cef_domvisitor_t* visitor);
} cef_frame_t;

typedef struct _cef_browser_t {
  cef_base_t base;
  // Usable only in the browser process, which is where the host lives.
  struct _cef_browser_host_t*(CEF_CALLBACK* get_host)(
      struct _cef_browser_t* self);
  // Yes-or-no results are ints throughout, 0 for false, because the interface is plain C.
  int(CEF_CALLBACK* can_go_back)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* go_back)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* can_go_forward)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* go_forward)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* is_loading)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* reload)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* reload_ignore_cache)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* stop_load)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* get_identifier)(struct _cef_browser_t* self);
  // |that| is a structure argument like any other, so the caller gives up a reference to it even
  // though it is only compared.
  int(CEF_CALLBACK* is_same)(struct _cef_browser_t* self,
                             struct _cef_browser_t* that);
  int(CEF_CALLBACK* is_popup)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* has_document)(struct _cef_browser_t* self);
  struct _cef_frame_t*(CEF_CALLBACK* get_main_frame)(
      struct _cef_browser_t* self);
  struct _cef_frame_t*(CEF_CALLBACK* get_focused_frame)(
      struct _cef_browser_t* self);
  // Null when no frame has this identifier; get_frame behaves the same for an unknown name.
  struct _cef_frame_t*(CEF_CALLBACK* get_frame_byident)(
      struct _cef_browser_t* self,
      int64_t identifier);
  struct _cef_frame_t*(CEF_CALLBACK* get_frame)(struct _cef_browser_t* self,
                                                const cef_string_t* name);
  // Tells how much room to provide for get_frame_identifiers. Frames can come and go between the
  // two calls, so read only as many entries as the count written back.
  size_t(CEF_CALLBACK* get_frame_count)(struct _cef_browser_t* self);
  // |identifiers_count| is the room in |identifiers| on the way in and the
  // number written on the way out.
  void(CEF_CALLBACK* get_frame_identifiers)(struct _cef_browser_t* self,
                                            size_t* identifiers_count,
                                            int64_t* identifiers);
  // The caller makes the list and passes its handle; the library appends the names to it.
  void(CEF_CALLBACK* get_frame_names)(struct _cef_browser_t* self,
                                      cef_string_list_t names);
  // The message's reference passes to the library, so a caller that still needs the message has to
  // take another one first. Returns 1 when the message was sent.
  int(CEF_CALLBACK* send_process_message)(
      struct _cef_browser_t* self,
      cef_process_id_t target_process,
      struct _cef_process_message_t* message);
} cef_browser_t;

// The browser process's controls for one browser: its window, focus, zoom, dialogs and developer
// tools, and the input and drag events of a browser drawn without a window. As in the structures
// above, a slot's position is part of the binary interface, which is why the many unused slots are
// declared.
typedef struct _cef_browser_host_t {
  cef_base_t base;
  struct _cef_browser_t*(CEF_CALLBACK* get_browser)(
      struct _cef_browser_host_t* self);
  // With 0 the page's unload handler may ask the user and the close can be cancelled; with 1 the
  // browser closes without asking.
  void(CEF_CALLBACK* close_browser)(struct _cef_browser_host_t* self,
                                    int force_close);
  // For a browser that has a window of its own; a windowless one is told with send_focus_event.
  void(CEF_CALLBACK* set_focus)(struct _cef_browser_host_t* self, int focus);
  void(CEF_CALLBACK* set_window_visibility)(struct _cef_browser_host_t* self,
                                            int visible);
  cef_window_handle_t(CEF_CALLBACK* get_window_handle)(
      struct _cef_browser_host_t* self);
  // Null for a browser that is not a popup.
  cef_window_handle_t(CEF_CALLBACK* get_opener_window_handle)(
      struct _cef_browser_host_t* self);
  // Returns the client given when the browser was created. That structure was made on our side, so
  // it has to be unwrapped to our own object and not wrapped as one of the library's. It still
  // carries a reference.
  struct _cef_client_t*(CEF_CALLBACK* get_client)(
      struct _cef_browser_host_t* self);
  struct _cef_request_context_t*(CEF_CALLBACK* get_request_context)(
      struct _cef_browser_host_t* self);
  // A power of 1.2 and not a percentage: level 0 is 100%, 1 is 120% and 2 is 144%.
  double(CEF_CALLBACK* get_zoom_level)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* set_zoom_level)(struct _cef_browser_host_t* self,
                                     double zoom_level);
  // Returns at once, and the choice arrives through |callback| when the user closes the dialog.
  // |selected_accept_filter| is an index into |accept_filters| counted from 0.
  void(CEF_CALLBACK* run_file_dialog)(
      struct _cef_browser_host_t* self,
      cef_file_dialog_mode_t mode,
      const cef_string_t* title,
      const cef_string_t* default_file_path,
      cef_string_list_t accept_filters,
      int selected_accept_filter,
      struct _cef_run_file_dialog_callback_t* callback);
  void(CEF_CALLBACK* start_download)(struct _cef_browser_host_t* self,
                                     const cef_string_t* url);
  void(CEF_CALLBACK* print)(struct _cef_browser_host_t* self);
  // The file is written after the call returns, so |callback| is the only way to learn when it is
  // complete.
  void(CEF_CALLBACK* print_to_pdf)(struct _cef_browser_host_t* self,
                                   const cef_string_t* path,
                                   const cef_pdf_print_settings_t* settings,
                                   struct _cef_pdf_print_callback_t* callback);
  // |find_next| is 0 for the first request of a search and 1 for each step that follows. |forward|
  // chooses the direction of the step.
  void(CEF_CALLBACK* find)(struct _cef_browser_host_t* self,
                           int identifier,
                           const cef_string_t* search_text,
                           int forward,
                           int match_case,
                           int find_next);
  void(CEF_CALLBACK* stop_finding)(struct _cef_browser_host_t* self,
                                   int clear_selection);
  // Only |client| is reference-counted here. The window info, settings and point are plain
  // structures that the library reads through the pointers, so they stay with the caller.
  void(CEF_CALLBACK* show_dev_tools)(struct _cef_browser_host_t* self,
                                     const cef_window_info_t* window_info,
                                     struct _cef_client_t* client,
                                     const cef_browser_settings_t* settings,
                                     const cef_point_t* inspect_element_at);
  void(CEF_CALLBACK* close_dev_tools)(struct _cef_browser_host_t* self);
  // The visitor is handed over with a reference and is called once for each entry, or just for the
  // current one when |current_only| is 1.
  void(CEF_CALLBACK* get_navigation_entries)(
      struct _cef_browser_host_t* self,
      struct _cef_navigation_entry_visitor_t* visitor,
      int current_only);
  void(CEF_CALLBACK* set_mouse_cursor_change_disabled)(
      struct _cef_browser_host_t* self,
      int disabled);
  int(CEF_CALLBACK* is_mouse_cursor_change_disabled)(
      struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* replace_misspelling)(struct _cef_browser_host_t* self,
                                          const cef_string_t* word);
  void(CEF_CALLBACK* add_word_to_dictionary)(struct _cef_browser_host_t* self,
                                             const cef_string_t* word);
  // Returns 1 for a windowless browser, the kind for which the painting, input and drag slots
  // below are meant.
  int(CEF_CALLBACK* is_window_rendering_disabled)(
      struct _cef_browser_host_t* self);
  // Carries no size: the library answers by asking the render handler's get_view_rect for it and
  // then paints through on_paint. The new size therefore has to be in place before this call.
  void(CEF_CALLBACK* was_resized)(struct _cef_browser_host_t* self);
  // A hidden browser stops painting until this is called again with 0.
  void(CEF_CALLBACK* was_hidden)(struct _cef_browser_host_t* self, int hidden);
  void(CEF_CALLBACK* notify_screen_info_changed)(
      struct _cef_browser_host_t* self);
  // Asks for a fresh on_paint of the given element, the view or a popup widget, even though
  // nothing has changed.
  void(CEF_CALLBACK* invalidate)(struct _cef_browser_host_t* self,
                                 cef_paint_element_type_t type);
  // Event structures carry no reference count; the library reads them during the call, so one on
  // the stack will do.
  void(CEF_CALLBACK* send_key_event)(struct _cef_browser_host_t* self,
                                     const cef_key_event_t* event);
  // One call is half a click: |mouse_up| is 0 for the press and 1 for the release. |click_count|
  // is 2 for both halves of the second click in a double click.
  void(CEF_CALLBACK* send_mouse_click_event)(struct _cef_browser_host_t* self,
                                             const cef_mouse_event_t* event,
                                             cef_mouse_button_type_t type,
                                             int mouse_up,
                                             int click_count);
  // |mouse_leave| is 1 when the pointer has left the view, which lets the page end its hover
  // effects.
  void(CEF_CALLBACK* send_mouse_move_event)(struct _cef_browser_host_t* self,
                                            const cef_mouse_event_t* event,
                                            int mouse_leave);
  void(CEF_CALLBACK* send_mouse_wheel_event)(struct _cef_browser_host_t* self,
                                             const cef_mouse_event_t* event,
                                             int delta_x,
                                             int delta_y);
  void(CEF_CALLBACK* send_focus_event)(struct _cef_browser_host_t* self,
                                       int set_focus);
  void(CEF_CALLBACK* send_capture_lost_event)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* notify_move_or_resize_started)(
      struct _cef_browser_host_t* self);
  int(CEF_CALLBACK* get_windowless_frame_rate)(
      struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* set_windowless_frame_rate)(
      struct _cef_browser_host_t* self,
      int frame_rate);
  // This slot and the two key event slots after it serve text input on macOS.
  cef_text_input_context_t(CEF_CALLBACK* get_nstext_input_context)(
      struct _cef_browser_host_t* self);
  // Called before the key event goes to the system's text input client, and the slot that follows
  // is called after it, so the two bracket each event.
  void(CEF_CALLBACK* handle_key_event_before_text_input_client)(
      struct _cef_browser_host_t* self,
      cef_event_handle_t key_event);
  void(CEF_CALLBACK* handle_key_event_after_text_input_client)(
      struct _cef_browser_host_t* self,
      cef_event_handle_t key_event);
  // A drag over the view starts here, continues with drag_target_drag_over and ends with either a
  // leave or a drop. |drag_data| is given only at this step and carries a reference for the
  // library.
  void(CEF_CALLBACK* drag_target_drag_enter)(
      struct _cef_browser_host_t* self,
      struct _cef_drag_data_t* drag_data,
      const cef_mouse_event_t* event,
      cef_drag_operations_mask_t allowed_ops);
  void(CEF_CALLBACK* drag_target_drag_over)(
      struct _cef_browser_host_t* self,
      const cef_mouse_event_t* event,
      cef_drag_operations_mask_t allowed_ops);
  void(CEF_CALLBACK* drag_target_drag_leave)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* drag_target_drop)(struct _cef_browser_host_t* self,
                                       const cef_mouse_event_t* event);
  // For drags that began in the page: reports where the drag ended and with which operation, and
  // comes before drag_source_system_drag_ended. Calling that one alone cancels the drag.
  void(CEF_CALLBACK* drag_source_ended_at)(struct _cef_browser_host_t* self,
                                           int x,
                                           int y,
                                           cef_drag_operations_mask_t op);
  void(CEF_CALLBACK* drag_source_system_drag_ended)(
      struct _cef_browser_host_t* self);
} cef_browser_host_t;

// Creates a browser; false when it cannot be started. |request_context|
// may be null (the global one).
int cef_browser_host_create_browser(
    const cef_window_info_t* window_info,
    struct _cef_client_t* client,
    const cef_string_t* url,
    const cef_browser_settings_t* settings,
    struct _cef_request_context_t* request_context);

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_BROWSER_H_
