#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

// A rectangle in view coordinates.
struct CefRect {
  CefRect() = default;
  CefRect(int x_arg, int y_arg, int width_arg, int height_arg)
      : x(x_arg), y(y_arg), width(width_arg), height(height_arg) {}

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What CefInitialize starts CEF with; the fields this API uses.
struct CefSettings {
  bool no_sandbox = false;
  // The executable CEF starts for every sub-process; empty: this one.
  CefString browser_subprocess_path;
  bool multi_threaded_message_loop = false;
  bool windowless_rendering_enabled = false;
  // Empty: CEF's default file.
  CefString log_file;
  cef_log_severity_t log_severity = LOGSEVERITY_DEFAULT;
};

// A new browser's settings; the fields this API uses.
struct CefBrowserSettings {
  // Paints a second of a windowless browser; 0: CEF's default.
  int windowless_frame_rate = 0;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
