// C declarations of libcef 3.2454: a browser's client and the handlers it
// hands out.
#ifndef CEF_BINDING_CAPI_CLIENT_H_
#define CEF_BINDING_CAPI_CLIENT_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/capi/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares the tables of function pointers through which libcef and an embedding program call each
// other about a browser. The client is the entry point: the library asks its getters for handlers,
// then reports events or asks questions through the slots of the handler it got back. A handler
// begins with a cef_base_t that carries its size and reference counting, and function slots follow
// without gaps. The library finds a slot by its offset alone, so the order of the members is a
// binary contract, and adding, removing or moving one shifts the slots after it.
struct _cef_browser_t;
// Incomplete declarations are enough here, because the structures below hold or pass pointers to
// these types and so do not depend on their sizes.
struct _cef_browser_settings_t;
struct _cef_frame_t;
struct _cef_process_message_t;
struct _cef_window_info_t;
// Only passed through.
struct _cef_context_menu_handler_t;
struct _cef_dialog_handler_t;
struct _cef_download_handler_t;
struct _cef_drag_data_t;
struct _cef_drag_handler_t;
struct _cef_find_handler_t;
struct _cef_focus_handler_t;
struct _cef_geolocation_handler_t;
struct _cef_jsdialog_handler_t;
struct _cef_keyboard_handler_t;
struct _cef_auth_callback_t;
struct _cef_request_callback_t;
struct _cef_request_t;
struct _cef_resource_handler_t;
struct _cef_response_t;
struct _cef_sslinfo_t;

// Reports the progress of page loads. All four slots return void, so an implementation can observe
// a load here but cannot veto it through a return value.
typedef struct _cef_load_handler_t {
  // Has to stay the first member: a pointer to the handler is then also a pointer to its
  // cef_base_t, which is how the library reaches the size and the counting functions. It takes 32
  // bytes with 8-byte pointers and 16 with 4-byte ones, so the first slot sits at 32 or 16.
  cef_base_t base;
  // Concerns the browser as a whole, which is why no frame is passed, unlike in the three slots
  // below. The last three arguments are flags carried as int, so test them against zero.
  void(CEF_CALLBACK* on_loading_state_change)(struct _cef_load_handler_t* self,
                                              struct _cef_browser_t* browser,
                                              int is_loading,
                                              int can_go_back,
                                              int can_go_forward);
  // A page with subframes can report several loads, so compare or query |frame| before treating
  // this as the start of the main page. As in the other callbacks, |browser| and |frame| arrive
  // with a reference that the callee has to release, while |self| does not.
  void(CEF_CALLBACK* on_load_start)(struct _cef_load_handler_t* self,
                                    struct _cef_browser_t* browser,
                                    struct _cef_frame_t* frame);
  // Being called does not prove that the page was served well: look at |http_status_code|, since
  // an error page such as a 404 also finishes loading.
  void(CEF_CALLBACK* on_load_end)(struct _cef_load_handler_t* self,
                                  struct _cef_browser_t* browser,
                                  struct _cef_frame_t* frame,
                                  int http_status_code);
  // Both strings belong to the caller and are const. Copy them if they are needed after the
  // callback returns.
  void(CEF_CALLBACK* on_load_error)(struct _cef_load_handler_t* self,
                                    struct _cef_browser_t* browser,
                                    struct _cef_frame_t* frame,
                                    cef_errorcode_t error_code,
                                    const cef_string_t* error_text,
                                    const cef_string_t* failed_url);
} cef_load_handler_t;

// Follows a browser from the popup request through creation to closing. Code that keeps a browser
// pointer usually takes it in on_after_created and gives it up in on_before_close.
typedef struct _cef_life_span_handler_t {
  cef_base_t base;
  // Returns true to cancel the popup. |client|, |window_info|, |settings|
  // and |no_javascript_access| may be changed for the new browser.
  int(CEF_CALLBACK* on_before_popup)(
      struct _cef_life_span_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      const cef_string_t* target_url,
      const cef_string_t* target_frame_name,
      cef_window_open_disposition_t target_disposition,
      int user_gesture,
      const cef_popup_features_t* popup_features,
      struct _cef_window_info_t* window_info,
      struct _cef_client_t** client,
      struct _cef_browser_settings_t* settings,
      int* no_javascript_access);
  // The earliest slot here at which the new browser itself is handed over; in on_before_popup,
  // |browser| is the one that asked for the popup. Keeping the pointer past the call means keeping
  // a reference to it.
  void(CEF_CALLBACK* on_after_created)(struct _cef_life_span_handler_t* self,
                                       struct _cef_browser_t* browser);
  // Nonzero says the embedder ran the modal loop itself; zero leaves it to the library's default.
  int(CEF_CALLBACK* run_modal)(struct _cef_life_span_handler_t* self,
                               struct _cef_browser_t* browser);
  // Zero lets the library go on with its normal close handling, while nonzero tells it that the
  // embedder deals with closing the window. The browser still exists at this point, so references
  // are dropped in on_before_close instead.
  int(CEF_CALLBACK* do_close)(struct _cef_life_span_handler_t* self,
                              struct _cef_browser_t* browser);
  // Last call for this browser in this handler. Release stored references here, because the
  // browser object must not be used after the callback returns.
  void(CEF_CALLBACK* on_before_close)(struct _cef_life_span_handler_t* self,
                                      struct _cef_browser_t* browser);
} cef_life_span_handler_t;

// Serves windowless rendering, where the embedder supplies the geometry that a native window would
// give and receives the pixels. The getters answer through out pointers and use the int result to
// say whether they filled them in.
typedef struct _cef_render_handler_t {
  cef_base_t base;
  // Zero means no rectangle was provided, and the library then falls back on the one from
  // get_view_rect.
  int(CEF_CALLBACK* get_root_screen_rect)(struct _cef_render_handler_t* self,
                                          struct _cef_browser_t* browser,
                                          cef_rect_t* rect);
  // Gives the size the page is laid out and painted at, so on_paint depends on it. Return nonzero
  // once |rect| is filled. It is the second slot, hence offset 32 + 1 * 8 = 40 with 8-byte
  // pointers.
  int(CEF_CALLBACK* get_view_rect)(struct _cef_render_handler_t* self,
                                   struct _cef_browser_t* browser,
                                   cef_rect_t* rect);
  // Translates a point in the view to screen coordinates. Write both outputs before returning
  // nonzero; zero tells the library that they hold no answer.
  int(CEF_CALLBACK* get_screen_point)(struct _cef_render_handler_t* self,
                                      struct _cef_browser_t* browser,
                                      int view_x,
                                      int view_y,
                                      int* screen_x,
                                      int* screen_y);
  // Return nonzero if |screen_info| was changed and should be used, zero to keep the library's
  // defaults.
  int(CEF_CALLBACK* get_screen_info)(struct _cef_render_handler_t* self,
                                     struct _cef_browser_t* browser,
                                     cef_screen_info_t* screen_info);
  // The popup is a widget such as an open select list, painted separately from the page. When
  // |show| is zero, the area it covered has to be drawn from the view again.
  void(CEF_CALLBACK* on_popup_show)(struct _cef_render_handler_t* self,
                                    struct _cef_browser_t* browser,
                                    int show);
  // Gives the place and size of the popup widget in view coordinates. Keep a copy of |rect|, since
  // on_paint tells popup pixels from view pixels by |type| but does not say where the popup lies.
  void(CEF_CALLBACK* on_popup_size)(struct _cef_render_handler_t* self,
                                    struct _cef_browser_t* browser,
                                    const cef_rect_t* rect);
  // |buffer| is |width| * |height| BGRA pixels, rows top to bottom.
  void(CEF_CALLBACK* on_paint)(struct _cef_render_handler_t* self,
                               struct _cef_browser_t* browser,
                               cef_paint_element_type_t type,
                               size_t dirty_rects_count,
                               const cef_rect_t* dirty_rects,
                               const void* buffer,
                               int width,
                               int height);
  // |custom_cursor_info| has meaning when |type| is the custom cursor type; for other types use
  // |cursor|.
  void(CEF_CALLBACK* on_cursor_change)(
      struct _cef_render_handler_t* self,
      struct _cef_browser_t* browser,
      cef_cursor_handle_t cursor,
      cef_cursor_type_t type,
      const cef_cursor_info_t* custom_cursor_info);
  // Zero abandons the drag. Nonzero accepts it, and the embedder then has to report the drag's
  // movement and end back through the browser host.
  int(CEF_CALLBACK* start_dragging)(struct _cef_render_handler_t* self,
                                    struct _cef_browser_t* browser,
                                    struct _cef_drag_data_t* drag_data,
                                    cef_drag_operations_mask_t allowed_ops,
                                    int x,
                                    int y);
  // |operation| is the outcome currently allowed at the drag position, so this can be called
  // repeatedly during a single drag.
  void(CEF_CALLBACK* update_drag_cursor)(struct _cef_render_handler_t* self,
                                         struct _cef_browser_t* browser,
                                         cef_drag_operations_mask_t operation);
  void(CEF_CALLBACK* on_scroll_offset_changed)(
      struct _cef_render_handler_t* self,
      struct _cef_browser_t* browser,
      double x,
      double y);
} cef_render_handler_t;

// Carries changes to what surrounds the page: address, title, icons, tooltip, status and console
// text. Two slots, on_tooltip and on_console_message, return int and can suppress the default
// behaviour; the rest are notifications.
typedef struct _cef_display_handler_t {
  cef_base_t base;
  // Comes with a frame, unlike the title change below, so code that shows one address has to check
  // that |frame| is the main one.
  void(CEF_CALLBACK* on_address_change)(struct _cef_display_handler_t* self,
                                        struct _cef_browser_t* browser,
                                        struct _cef_frame_t* frame,
                                        const cef_string_t* url);
  void(CEF_CALLBACK* on_title_change)(struct _cef_display_handler_t* self,
                                      struct _cef_browser_t* browser,
                                      const cef_string_t* title);
  // |icon_urls| is a list owned by the caller. Copy the entries that are needed before returning.
  void(CEF_CALLBACK* on_favicon_urlchange)(struct _cef_display_handler_t* self,
                                           struct _cef_browser_t* browser,
                                           cef_string_list_t icon_urls);
  void(CEF_CALLBACK* on_fullscreen_mode_change)(
      struct _cef_display_handler_t* self,
      struct _cef_browser_t* browser,
      int fullscreen);
  // |text| may be changed; returns true to show no tooltip.
  int(CEF_CALLBACK* on_tooltip)(struct _cef_display_handler_t* self,
                                struct _cef_browser_t* browser,
                                cef_string_t* text);
  void(CEF_CALLBACK* on_status_message)(struct _cef_display_handler_t* self,
                                        struct _cef_browser_t* browser,
                                        const cef_string_t* value);
  // Returns true to keep the message from the console.
  int(CEF_CALLBACK* on_console_message)(struct _cef_display_handler_t* self,
                                        struct _cef_browser_t* browser,
                                        const cef_string_t* message,
                                        const cef_string_t* source,
                                        int line);
} cef_display_handler_t;

// Lets the embedder watch, change or stop navigations and resource requests. Where a slot has a
// |callback| argument, the decision may be given later through that object, provided the return
// value says so.
typedef struct _cef_request_handler_t {
  cef_base_t base;
  // Nonzero cancels the navigation, zero lets it proceed. A redirected navigation comes through
  // here too, with |is_redirect| set.
  int(CEF_CALLBACK* on_before_browse)(struct _cef_request_handler_t* self,
                                      struct _cef_browser_t* browser,
                                      struct _cef_frame_t* frame,
                                      struct _cef_request_t* request,
                                      int is_redirect);
  // Nonzero cancels the navigation, zero lets it go on in the source browser's frame.
  int(CEF_CALLBACK* on_open_urlfrom_tab)(
      struct _cef_request_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      const cef_string_t* target_url,
      cef_window_open_disposition_t target_disposition,
      int user_gesture);
  // Returns a cef_return_value_t.
  int(CEF_CALLBACK* on_before_resource_load)(
      struct _cef_request_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_request_t* request,
      struct _cef_request_callback_t* callback);
  // A null result lets the request load normally. A returned handler supplies the response
  // instead, and its reference passes to the library.
  struct _cef_resource_handler_t*(CEF_CALLBACK* get_resource_handler)(
      struct _cef_request_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      struct _cef_request_t* request);
  // |new_url| is not const: writing another value to it changes where the redirect leads.
  // |request| still describes the old address.
  void(CEF_CALLBACK* on_resource_redirect)(struct _cef_request_handler_t* self,
                                           struct _cef_browser_t* browser,
                                           struct _cef_frame_t* frame,
                                           struct _cef_request_t* request,
                                           cef_string_t* new_url);
  // Zero lets the response through unchanged. To redirect or retry, change |request| first and
  // then return nonzero.
  int(CEF_CALLBACK* on_resource_response)(struct _cef_request_handler_t* self,
                                          struct _cef_browser_t* browser,
                                          struct _cef_frame_t* frame,
                                          struct _cef_request_t* request,
                                          struct _cef_response_t* response);
  // Nonzero promises an answer through |callback|, at once or later; zero cancels the request.
  // |is_proxy| tells whether |host| and |port| name a proxy or the origin server.
  int(CEF_CALLBACK* get_auth_credentials)(
      struct _cef_request_handler_t* self,
      struct _cef_browser_t* browser,
      struct _cef_frame_t* frame,
      int is_proxy,
      const cef_string_t* host,
      int port,
      const cef_string_t* realm,
      const cef_string_t* scheme,
      struct _cef_auth_callback_t* callback);
  // Nonzero means that |callback| will settle the request, possibly after this call returns; zero
  // refuses the new quota.
  int(CEF_CALLBACK* on_quota_request)(struct _cef_request_handler_t* self,
                                      struct _cef_browser_t* browser,
                                      const cef_string_t* origin_url,
                                      int64_t new_size,
                                      struct _cef_request_callback_t* callback);
  // The result goes out through |allow_os_execution|, as the slot returns void: nonzero lets the
  // operating system try to open |url|.
  void(CEF_CALLBACK* on_protocol_execution)(struct _cef_request_handler_t* self,
                                            struct _cef_browser_t* browser,
                                            const cef_string_t* url,
                                            int* allow_os_execution);
  // Zero cancels the request. Nonzero leaves it waiting until |callback| is run, so keep a
  // reference to the callback if the answer comes later.
  int(CEF_CALLBACK* on_certificate_error)(
      struct _cef_request_handler_t* self,
      struct _cef_browser_t* browser,
      cef_errorcode_t cert_error,
      const cef_string_t* request_url,
      struct _cef_sslinfo_t* ssl_info,
      struct _cef_request_callback_t* callback);
  void(CEF_CALLBACK* on_plugin_crashed)(struct _cef_request_handler_t* self,
                                        struct _cef_browser_t* browser,
                                        const cef_string_t* plugin_path);
  void(CEF_CALLBACK* on_render_view_ready)(struct _cef_request_handler_t* self,
                                           struct _cef_browser_t* browser);
  // Thirteenth and last slot, at 32 + 12 * 8 = 128 with 8-byte pointers. Its offset therefore
  // depends on the twelve slots above it, used or not.
  void(CEF_CALLBACK* on_render_process_terminated)(
      struct _cef_request_handler_t* self,
      struct _cef_browser_t* browser,
      enum cef_termination_status_t status);
} cef_request_handler_t;

// Root object given to the library when a browser is created. Fourteen getters hand out handlers
// and the last slot receives messages from another process. A getter that returns null leaves that
// area to the library's defaults.
typedef struct _cef_client_t {
  cef_base_t base;
  // A handler is returned with a reference that the caller takes over, so a getter giving out a
  // stored handler has to add one for each call.
  struct _cef_context_menu_handler_t*(CEF_CALLBACK* get_context_menu_handler)(
      struct _cef_client_t* self);
  struct _cef_dialog_handler_t*(CEF_CALLBACK* get_dialog_handler)(
      struct _cef_client_t* self);
  struct _cef_display_handler_t*(CEF_CALLBACK* get_display_handler)(
      struct _cef_client_t* self);
  struct _cef_download_handler_t*(CEF_CALLBACK* get_download_handler)(
      struct _cef_client_t* self);
  struct _cef_drag_handler_t*(CEF_CALLBACK* get_drag_handler)(
      struct _cef_client_t* self);
  struct _cef_find_handler_t*(CEF_CALLBACK* get_find_handler)(
      struct _cef_client_t* self);
  struct _cef_focus_handler_t*(CEF_CALLBACK* get_focus_handler)(
      struct _cef_client_t* self);
  struct _cef_geolocation_handler_t*(CEF_CALLBACK* get_geolocation_handler)(
      struct _cef_client_t* self);
  struct _cef_jsdialog_handler_t*(CEF_CALLBACK* get_jsdialog_handler)(
      struct _cef_client_t* self);
  struct _cef_keyboard_handler_t*(CEF_CALLBACK* get_keyboard_handler)(
      struct _cef_client_t* self);
  struct _cef_life_span_handler_t*(CEF_CALLBACK* get_life_span_handler)(
      struct _cef_client_t* self);
  struct _cef_load_handler_t*(CEF_CALLBACK* get_load_handler)(
      struct _cef_client_t* self);
  struct _cef_render_handler_t*(CEF_CALLBACK* get_render_handler)(
      struct _cef_client_t* self);
  struct _cef_request_handler_t*(CEF_CALLBACK* get_request_handler)(
      struct _cef_client_t* self);
  // Nonzero says the message was handled. |message| is valid during the callback, so copy what is
  // needed out of it before returning.
  int(CEF_CALLBACK* on_process_message_received)(
      struct _cef_client_t* self,
      struct _cef_browser_t* browser,
      cef_process_id_t source_process,
      struct _cef_process_message_t* message);
} cef_client_t;

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_CLIENT_H_
