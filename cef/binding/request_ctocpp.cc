/*
 * Fetches a request's URL through its C structure and takes over the returned string.
 */
#include "cef/binding/request_ctocpp.h"

#include "cef/binding/cef_strings.h"

namespace cef_binding {

CefString RequestCToCpp::GetURL() {
  return TakeString(structure()->get_url(structure()));
}

}  // namespace cef_binding
