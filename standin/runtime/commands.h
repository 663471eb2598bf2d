#ifndef STANDIN_RUNTIME_COMMANDS_H_
#define STANDIN_RUNTIME_COMMANDS_H_

#include <string>

#include <json/value.h>

#include "include/cef_v8.h"
#include "include/cef_values.h"

namespace standin {

// What the host can ask a sub-process to do.
enum class CommandType {
  kCreateBrowser,
  kDestroyBrowser,
  kRunScript,
  kFocus,
  kCallNative,
  kNavigate,
  kSendToRenderer,
  kFailNextSend,
  kListExtensions,
  kExit,
};

// Which node a focus command moves focus to.
enum class FocusNode { kEditable, kNonEditable, kNone };

// Which current context a direct native call runs with.
enum class CallContext { kBrowser, kNone, kDetached };

// One command of the channel; only the fields of its type are set.
struct Command {
  CommandType type = CommandType::kExit;
  // Echoed in the answer; null when the command had none.
  Json::Value id;
  int browser = 0;
  // run_script.
  CefString code;
  // focus.
  FocusNode node = FocusNode::kNone;
  bool frame = true;
  // call_native and send_to_renderer.
  CefString name;
  CefV8ValueList arguments;
  CefRefPtr<CefV8Value> retval;
  CallContext context = CallContext::kBrowser;
  CefRefPtr<CefListValue> list;
  // create_browser (the main frame's URL) and navigate.
  CefString url = "about:blank";
  cef_navigation_type_t navigation_type = NAVIGATION_OTHER;
  bool redirect = false;
  // exit.
  int exit_code = 0;
};

// Parses one line. False with |error| saying what is wrong; |command.id| is
// set whenever the line was an object with an id.
bool ParseCommand(const std::string& line,
                  Command& command,
                  std::string& error);

// {"type":...,"value":...} for a script value (undefined for null).
Json::Value DescribeV8Value(CefRefPtr<CefV8Value> value);

}  // namespace standin

#endif  // STANDIN_RUNTIME_COMMANDS_H_
