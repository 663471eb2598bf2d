#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_H_

#if defined(_WIN32)
#include <windows.h>
#endif

// The process a process message goes to or comes from.
enum cef_process_id_t {
  PID_BROWSER = 0,
  PID_RENDERER = 1,
};
typedef cef_process_id_t CefProcessId;

// The type of an entry of a CefListValue.
enum cef_value_type_t {
  VTYPE_INVALID = 0,
  VTYPE_NULL,
  VTYPE_BOOL,
  VTYPE_INT,
  VTYPE_DOUBLE,
  VTYPE_STRING,
  VTYPE_BINARY,
  VTYPE_DICTIONARY,
  VTYPE_LIST,
};
typedef cef_value_type_t CefValueType;

// A part of a windowless browser's view.
enum cef_paint_element_type_t {
  PET_VIEW = 0,
  PET_POPUP,
};

// How much of CEF's log is written.
enum cef_log_severity_t {
  LOGSEVERITY_DEFAULT = 0,
  LOGSEVERITY_VERBOSE,
  LOGSEVERITY_INFO,
  LOGSEVERITY_WARNING,
  LOGSEVERITY_ERROR,
  LOGSEVERITY_DISABLE = 99,
};

// A network error code (net::Error): 0 or negative.
typedef int cef_errorcode_t;

// What started a navigation.
enum cef_navigation_type_t {
  NAVIGATION_LINK_CLICKED = 0,
  NAVIGATION_FORM_SUBMITTED,
  NAVIGATION_BACK_FORWARD,
  NAVIGATION_RELOAD,
  NAVIGATION_FORM_RESUBMITTED,
  NAVIGATION_OTHER,
};

// How a renderer ended that was not to end.
enum cef_termination_status_t {
  TS_ABNORMAL_TERMINATION = 0,
  TS_PROCESS_WAS_KILLED,
  TS_PROCESS_CRASHED,
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
