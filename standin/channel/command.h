#ifndef STANDIN_CHANNEL_COMMAND_H_
#define STANDIN_CHANNEL_COMMAND_H_

#include <string>

#include <json/value.h>

// The commands a driver (render-host, the tests) sends a sub-process or a
// browser process over the channel, as one typed form: ParseCommand reads a
// line into it with the only checks and error texts the channel has, and
// each peer carries out the commands it can and
// answers the others with an error (CannotCarryOut).
namespace standin {

enum class CommandType {
  kCreateBrowser,
  kDestroyBrowser,
  kRunScript,
  kFocus,
  kCallNative,
  kNavigate,
  kSendToRenderer,
  kScreenshot,
  kFailNextSend,
  kListExtensions,
  kExit,
};

// Which node a focus command moves focus to.
enum class FocusNode { kEditable, kNonEditable, kNone };

// Which current context a direct native call runs with.
enum class CallContext { kBrowser, kNone, kDetached };

// How a navigation came about, in the order of cef_navigation_type_t.
enum class NavigationType {
  kLinkClicked,
  kFormSubmitted,
  kBackForward,
  kReload,
  kFormResubmitted,
  kOther,
};

// One command; only the fields of its type are set.
struct Command {
  CommandType type = CommandType::kExit;
  // Echoed in the answer; null when the command had none.
  Json::Value id;
  int browser = 0;
  // run_script.
  std::string code;
  // focus.
  FocusNode node = FocusNode::kNone;
  bool frame = true;
  // call_native and send_to_renderer.
  std::string name;
  // call_native: typed script values; send_to_renderer: typed list entries
  // (null, bool, int, double, string). Checked: every entry is well-formed.
  Json::Value args = Json::Value(Json::arrayValue);
  // call_native: a typed script value, null when the command has none.
  Json::Value retval;
  CallContext context = CallContext::kBrowser;
  // create_browser (the main frame's URL) and navigate.
  std::string url = "about:blank";
  NavigationType navigation_type = NavigationType::kOther;
  bool redirect = false;
  // screenshot: where the picture goes.
  std::string path;
  // exit.
  int exit_code = 0;
};

// The name of TYPE on the channel ("create_browser", ...).
const char* CommandName(CommandType type);

// Reads one line. False with ERROR saying what is wrong; COMMAND.id is set
// whenever the line was an object with an id.
bool ParseCommand(const std::string& line,
                  Command& command,
                  std::string& error);

// The error a peer answers a command of TYPE with that it cannot carry out:
// "a PEER cannot 'CMD'".
std::string CannotCarryOut(const std::string& peer, CommandType type);

// The answers: {"id":ID,"ok":true} (without an id when ID is null), to which
// a command adds its fields, and {"id":ID,"ok":false,"error":ERROR}.
Json::Value OkAnswer(const Json::Value& id);
Json::Value ErrorAnswer(const Json::Value& id, const std::string& error);

}  // namespace standin

#endif  // STANDIN_CHANNEL_COMMAND_H_
