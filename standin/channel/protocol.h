#ifndef STANDIN_CHANNEL_PROTOCOL_H_
#define STANDIN_CHANNEL_PROTOCOL_H_

#include <stdint.h>

#include <string>

#include <json/value.h>

// The channel's protocol between a driver (render-host, the tests) and a
// sub-process or a browser process, one JSON object a line (json_line.h):
// the driver's commands, the peer's answers and the peer's events.
// ParseCommand reads a command into one typed form with the only checks and
// error texts the channel has; each peer carries out the commands it can
// and answers the others with CannotCarryOut's error. Each event is written
// by its EventToJson and read by its ReadEvent, whichever peer sends it.
// standin/README.md describes every field.
namespace standin {

// Commands.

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

// Events.

enum class EventType { kReady, kMessage, kSubprocess, kPopup, kShutdown };

// {"event":"ready","process_type":"renderer","utf8_steps":"ssse3"}: once,
// before the first answer.
struct ReadyEvent {
  std::string process_type;
  // The conversion steps a stand-in process runs; empty (not written) for a
  // real browser process.
  std::string utf8_steps;
};

// {"event":"message","browser":1,"target":"browser","name":"JsCallback",
//  "args":[typed list entries],"delivered":true}: a process message sent.
struct MessageEvent {
  int browser = 0;
  // "browser" or "renderer".
  std::string target;
  std::string name;
  Json::Value args = Json::Value(Json::arrayValue);
  bool delivered = false;
};

// {"event":"subprocess","state":"end","process_type":"renderer","pid":52,
//  "exit_code":0,"peak_bytes":N}: a browser process's sub-process, as CEF
// launches it ("launch": no pid), the system sees it start ("start") and end
// ("end": its Windows exit code and largest working set), or as it is left
// running ("left").
struct SubprocessEvent {
  std::string state;
  std::string process_type;
  int pid = 0;
  uint32_t exit_code = 0;
  // 0: not known.
  uint64_t peak_bytes = 0;
};

// {"event":"popup","browser":1001,"opener":1}: a page opened a popup.
struct PopupEvent {
  int browser = 0;
  int opener = 0;
};

// {"event":"shutdown","done":false} before CEF's shutdown, and
// {"event":"shutdown","done":true,"peak_bytes":N} after it.
struct ShutdownEvent {
  bool done = false;
  // With done: the browser process's largest working set.
  uint64_t peak_bytes = 0;
};

Json::Value EventToJson(const ReadyEvent& event);
// A message's arguments, which may be long, are moved, not copied.
Json::Value EventToJson(MessageEvent event);
Json::Value EventToJson(const SubprocessEvent& event);
Json::Value EventToJson(const PopupEvent& event);
Json::Value EventToJson(const ShutdownEvent& event);

// Whether OBJECT, a line read from the channel, is an event; otherwise it is
// an answer.
bool IsEvent(const Json::Value& object);
// The type of the event OBJECT; false for an event of another name.
bool EventTypeOf(const Json::Value& object, EventType& type);

// Read OBJECT as the event of each type; false when a field is missing or
// mistyped.
bool ReadEvent(const Json::Value& object, ReadyEvent& event);
bool ReadEvent(Json::Value object, MessageEvent& event);
bool ReadEvent(const Json::Value& object, SubprocessEvent& event);
bool ReadEvent(const Json::Value& object, PopupEvent& event);
bool ReadEvent(const Json::Value& object, ShutdownEvent& event);

}  // namespace standin

#endif  // STANDIN_CHANNEL_PROTOCOL_H_
