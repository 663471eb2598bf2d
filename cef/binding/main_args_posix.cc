/*
 * Copies argc and the argv pointer into libcef's structure; the argument strings are not
 * duplicated.
 */
#include "cef/binding/main_args.h"

namespace cef_binding {

cef_main_args_t ToCefMainArgs(const CefMainArgs& args) {
  cef_main_args_t main_args = {};
  main_args.argc = args.argc;
  main_args.argv = args.argv;
  return main_args;
}

}  // namespace cef_binding
