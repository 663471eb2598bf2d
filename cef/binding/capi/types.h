// C declarations of libcef 3.2454: plain structures and enumerations passed
// by value or by pointer.
#ifndef CEF_BINDING_CAPI_TYPES_H_
#define CEF_BINDING_CAPI_TYPES_H_

#include "cef/binding/capi/base.h"
// The process id, value type, navigation type, paint element, log severity
// and error code types are shared with the C++ API.
#include "include/internal/cef_types.h"

#if defined(_WIN32)
#include <windows.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
// Windows handles are as wide as a pointer, 8 bytes in a 64-bit process. The event handle points
// to a `MSG` rather than holding one, so it is of use no longer than that message exists.
typedef HWND cef_window_handle_t;
typedef HCURSOR cef_cursor_handle_t;
typedef MSG* cef_event_handle_t;
#else
// Windows and cursors are integer ids here, so 0 rather than a null pointer stands for none. The
// event stays untyped and has to be cast before its contents can be read.
typedef unsigned long cef_window_handle_t;
typedef unsigned long cef_cursor_handle_t;
typedef void* cef_event_handle_t;
#endif
typedef void* cef_text_input_context_t;

// ARGB, 8 bits a component.
typedef uint32_t cef_color_t;

// Enumerations only passed through: each is one int.
typedef int cef_scale_factor_t;
// Attributes are bits that may be combined, so an int has to carry sums that no single enumerator
// names.
typedef int cef_v8_propertyattribute_t;
typedef int cef_v8_accesscontrol_t;
typedef int cef_file_dialog_mode_t;
typedef int cef_cursor_type_t;
typedef int cef_resource_type_t;
typedef int cef_transition_type_t;
typedef int cef_pdf_print_margin_type_t;
typedef int cef_dom_document_type_t;
typedef int cef_dom_node_type_t;
// Holds bits up to 0xFFFFFFFF.
typedef unsigned int cef_drag_operations_mask_t;

// Zero means default, so zero-filled settings leave the choice to the library. Switching a feature
// off takes STATE_DISABLED, which is 2.
typedef enum {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
} cef_state_t;

// Numbered from 0, so KEYEVENT_CHAR is 3 and a zero-filled event counts as a raw key down.
typedef enum {
  KEYEVENT_RAWKEYDOWN = 0,
  KEYEVENT_KEYDOWN,
  KEYEVENT_KEYUP,
  KEYEVENT_CHAR,
} cef_key_event_type_t;

typedef enum {
  MBT_LEFT = 0,
  MBT_MIDDLE,
  MBT_RIGHT,
} cef_mouse_button_type_t;

// Bits of the |modifiers| of mouse and key events.
typedef enum {
  EVENTFLAG_NONE = 0,
  // Flags combine with bitwise or: Shift held while the left button is down gives 2 | 16, which is
  // 18. Test them with `&`, because Caps Lock would turn that 18 into 19 and break a comparison
  // for equality.
  EVENTFLAG_CAPS_LOCK_ON = 1 << 0,
  EVENTFLAG_SHIFT_DOWN = 1 << 1,
  EVENTFLAG_CONTROL_DOWN = 1 << 2,
  EVENTFLAG_ALT_DOWN = 1 << 3,
  EVENTFLAG_LEFT_MOUSE_BUTTON = 1 << 4,
  EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1 << 5,
  EVENTFLAG_RIGHT_MOUSE_BUTTON = 1 << 6,
} cef_event_flags_t;

// These cross the library boundary as plain numbers, with WOD_NEW_POPUP as 6 and WOD_IGNORE_ACTION
// as 10. An entry added in the middle would shift the meaning of those after it.
typedef enum {
  WOD_UNKNOWN = 0,
  WOD_SUPPRESS_OPEN,
  WOD_CURRENT_TAB,
  WOD_SINGLETON_TAB,
  WOD_NEW_FOREGROUND_TAB,
  WOD_NEW_BACKGROUND_TAB,
  WOD_NEW_POPUP,
  WOD_NEW_WINDOW,
  WOD_SAVE_TO_DISK,
  WOD_OFF_THE_RECORD,
  WOD_IGNORE_ACTION,
} cef_window_open_disposition_t;

// Unlike C's `struct tm`, the year is the full one and months start at 1: December 2015 is 2015
// and 12, not 115 and 11.
typedef struct _cef_time_t {
  int year;
  int month;        // 1 to 12
  int day_of_week;  // 0 (Sunday) to 6
  int day_of_month;
  int hour;
  int minute;
  int second;
  int millisecond;
} cef_time_t;

typedef struct _cef_point_t {
  int x;
  int y;
} cef_point_t;

typedef struct _cef_size_t {
  int width;
  int height;
} cef_size_t;

// Holds an origin and an extent, not two corners: x 10 with width 20 covers columns 10 to 29.
typedef struct _cef_rect_t {
  int x;
  int y;
  int width;
  int height;
} cef_rect_t;

typedef struct _cef_screen_info_t {
  // Physical pixels per view coordinate: at 2.0 a view of 100 by 50 is painted as 200 by 100
  // pixels.
  float device_scale_factor;
  int depth;
  int depth_per_component;
  int is_monochrome;
  cef_rect_t rect;
  cef_rect_t available_rect;
} cef_screen_info_t;

typedef struct _cef_mouse_event_t {
  int x;
  int y;
  uint32_t modifiers;  // cef_event_flags_t bits
} cef_mouse_event_t;

typedef struct _cef_key_event_t {
  cef_key_event_type_t type;
  uint32_t modifiers;  // cef_event_flags_t bits
  int windows_key_code;
  int native_key_code;
  int is_system_key;
  // One UTF-16 unit, so a character beyond U+FFFF does not fit in a single event: U+1F600 takes
  // the two units D83D and DE00.
  char16_t character;
  char16_t unmodified_character;
  int focus_on_editable_field;
} cef_key_event_t;

typedef struct _cef_popup_features_t {
  int x;
  // Tells whether `x` was given at all. A separate flag is needed because 0 is itself a legal
  // position.
  int x_set;
  int y;
  int y_set;
  int width;
  int width_set;
  int height;
  int height_set;
  int menu_bar_visible;
  int status_bar_visible;
  int tool_bar_visible;
  int location_bar_visible;
  int scrollbars_visible;
  int resizable;
  int fullscreen;
  int dialog;
  cef_string_list_t additional_features;
} cef_popup_features_t;

typedef struct _cef_cursor_info_t {
  cef_point_t hotspot;
  float image_scale_factor;
  // Carries no length of its own; the extent of the image has to come from `size`.
  void* buffer;
  cef_size_t size;
} cef_cursor_info_t;

typedef struct _cef_pdf_print_settings_t {
  cef_string_t header_footer_title;
  cef_string_t header_footer_url;
  int page_width;
  int page_height;
  // The four margins count when `margin_type` selects custom margins; otherwise the library
  // chooses them.
  double margin_top;
  double margin_right;
  double margin_bottom;
  double margin_left;
  cef_pdf_print_margin_type_t margin_type;
  int header_footer_enabled;
  int selection_only;
  int landscape;
  int backgrounds_enabled;
} cef_pdf_print_settings_t;

// What the process's entry point received.
#if defined(_WIN32)
typedef struct _cef_main_args_t {
  HINSTANCE instance;
} cef_main_args_t;
#else
typedef struct _cef_main_args_t {
  int argc;
  char** argv;
} cef_main_args_t;
#endif

// The window of a new browser; windowless when
// |windowless_rendering_enabled| is set (then |parent_window| may be null).
#if defined(_WIN32)
typedef struct _cef_window_info_t {
  // Up to `menu` the fields follow the order of the CreateWindowEx arguments, without the class
  // name.
  DWORD ex_style;
  cef_string_t window_name;
  DWORD style;
  int x;
  int y;
  int width;
  int height;
  cef_window_handle_t parent_window;
  HMENU menu;
  int windowless_rendering_enabled;
  int transparent_painting_enabled;
  cef_window_handle_t window;
} cef_window_info_t;
#else
typedef struct _cef_window_info_t {
  // Unsigned here but int on Windows, so a negative position wraps: -1 becomes 4294967295.
  unsigned int x;
  unsigned int y;
  unsigned int width;
  unsigned int height;
  cef_window_handle_t parent_window;
  int windowless_rendering_enabled;
  int transparent_painting_enabled;
  cef_window_handle_t window;
} cef_window_info_t;
#endif

// Process-wide settings given to cef_initialize; |size| is sizeof the
// structure.
typedef struct _cef_settings_t {
  // Has to be filled in before the structure is handed over, since zero-filling leaves 0 here. The
  // library reads the other fields by offset, so their order and types must match its own layout.
  size_t size;
  int single_process;
  int no_sandbox;
  cef_string_t browser_subprocess_path;
  // When set, the library runs its UI thread itself, and callbacks for that thread no longer
  // arrive on the one that called cef_initialize.
  int multi_threaded_message_loop;
  // Turns on support for the whole process; the field of the same name in cef_window_info_t
  // decides for one browser.
  int windowless_rendering_enabled;
  int command_line_args_disabled;
  cef_string_t cache_path;
  cef_string_t user_data_path;
  int persist_session_cookies;
  cef_string_t user_agent;
  cef_string_t product_version;
  cef_string_t locale;
  cef_string_t log_file;
  cef_log_severity_t log_severity;
  cef_string_t javascript_flags;
  cef_string_t resources_dir_path;
  cef_string_t locales_dir_path;
  int pack_loading_disabled;
  // 0 leaves remote debugging off.
  int remote_debugging_port;
  // Number of stack frames to capture for an uncaught exception; 0 leaves such exceptions
  // unreported.
  int uncaught_exception_stack_size;
  int context_safety_implementation;
  int ignore_certificate_errors;
  cef_color_t background_color;
  cef_string_t accept_language_list;
} cef_settings_t;

// Settings of one browser; |size| is sizeof the structure.
typedef struct _cef_browser_settings_t {
  size_t size;
  // Matters for windowless browsers, where it limits how many frames a second are painted.
  int windowless_frame_rate;
  cef_string_t standard_font_family;
  cef_string_t fixed_font_family;
  cef_string_t serif_font_family;
  cef_string_t sans_serif_font_family;
  cef_string_t cursive_font_family;
  cef_string_t fantasy_font_family;
  int default_font_size;
  int default_fixed_font_size;
  int minimum_font_size;
  int minimum_logical_font_size;
  cef_string_t default_encoding;
  // From here to `webgl` the fields are three-way states, not booleans: assigning 1 enables a
  // feature, while assigning 0 falls back to the default.
  cef_state_t remote_fonts;
  cef_state_t javascript;
  cef_state_t javascript_open_windows;
  cef_state_t javascript_close_windows;
  cef_state_t javascript_access_clipboard;
  cef_state_t javascript_dom_paste;
  cef_state_t caret_browsing;
  cef_state_t java;
  cef_state_t plugins;
  cef_state_t universal_access_from_file_urls;
  cef_state_t file_access_from_file_urls;
  cef_state_t web_security;
  cef_state_t image_loading;
  cef_state_t image_shrink_standalone_to_fit;
  cef_state_t text_area_resize;
  cef_state_t tab_to_links;
  cef_state_t local_storage;
  cef_state_t databases;
  cef_state_t application_cache;
  cef_state_t webgl;
  cef_color_t background_color;
  // When not empty, takes precedence over the process-wide list in cef_settings_t.
  cef_string_t accept_language_list;
} cef_browser_settings_t;

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_TYPES_H_
