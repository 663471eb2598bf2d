#ifndef CEF_RUNTIME_LIST_VALUE_H_
#define CEF_RUNTIME_LIST_VALUE_H_

#include <vector>

#include "include/cef_values.h"

namespace cef_runtime {

// Sets |to| to the entries of |from|: the same size, the same values.
void CopyListEntries(CefListValue& from, CefListValue& to);

// A new list with the same entries as |list| (an empty one for null).
CefRefPtr<CefListValue> CopyList(CefRefPtr<CefListValue> list);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_LIST_VALUE_H_
