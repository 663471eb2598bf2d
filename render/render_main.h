#ifndef RENDER_RENDER_MAIN_H_
#define RENDER_RENDER_MAIN_H_

#include <functional>

#include "include/cef_app.h"

namespace qel_cef {

// Start-up, shared by the entry points: prepares the process-wide state,
// runs the CEF sub-process with CEF's main arguments, which |make_main_args|
// makes when their turn comes, and returns its exit code.
int RenderMain(const std::function<CefMainArgs()>& make_main_args);

}  // namespace qel_cef

#endif  // RENDER_RENDER_MAIN_H_
