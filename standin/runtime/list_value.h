#ifndef STANDIN_RUNTIME_LIST_VALUE_H_
#define STANDIN_RUNTIME_LIST_VALUE_H_

#include <vector>

#include "include/cef_values.h"

namespace standin {

// Sets |to| to the entries of |from|: the same size, the same values.
void CopyListEntries(CefListValue& from, CefListValue& to);

// A new list with the same entries as |list| (an empty one for null).
CefRefPtr<CefListValue> CopyList(CefRefPtr<CefListValue> list);

}  // namespace standin

#endif  // STANDIN_RUNTIME_LIST_VALUE_H_
