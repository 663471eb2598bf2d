#ifndef CEF_INCLUDE_CEF_LOAD_HANDLER_H_
#define CEF_INCLUDE_CEF_LOAD_HANDLER_H_

#include "include/cef_base.h"

// Callbacks about page loads. None of its operations is used here.
class CefLoadHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_LOAD_HANDLER_H_
