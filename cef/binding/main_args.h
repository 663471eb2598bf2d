#ifndef CEF_BINDING_MAIN_ARGS_H_
#define CEF_BINDING_MAIN_ARGS_H_

#include "cef/binding/capi/types.h"
#include "include/internal/cef_main_args.h"

namespace cef_binding {

// The entry point's arguments as libcef takes them.
cef_main_args_t ToCefMainArgs(const CefMainArgs& args);

}  // namespace cef_binding

#endif  // CEF_BINDING_MAIN_ARGS_H_
