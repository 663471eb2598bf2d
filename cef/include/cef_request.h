#ifndef CEF_INCLUDE_CEF_REQUEST_H_
#define CEF_INCLUDE_CEF_REQUEST_H_

#include "include/cef_base.h"

// A request for a resource or a navigation.
class CefRequest : public virtual CefBase {
 public:
  virtual CefString GetURL() = 0;
};

#endif  // CEF_INCLUDE_CEF_REQUEST_H_
