#ifndef STANDIN_TESTING_ECHO_APP_H_
#define STANDIN_TESTING_ECHO_APP_H_

#include "include/cef_base.h"

namespace standin {

// Exit code of an echo app that found references still held after
// CefExecuteProcess returned.
constexpr int kEchoLeakExitCode = 125;

// Runs the echo app's process: CefExecuteProcess with an application that
// answers every callback in a recognisable way (see echo_app.cc), then the
// check that nothing it made is still referenced elsewhere.
int RunEchoApp(const CefMainArgs& args);

}  // namespace standin

#endif  // STANDIN_TESTING_ECHO_APP_H_
