#ifndef STANDIN_CHANNEL_EVENT_H_
#define STANDIN_CHANNEL_EVENT_H_

#include <stdint.h>

#include <string>

#include <json/value.h>

// The events a sub-process or a browser process sends its driver over the
// channel, besides the answers: each written by its EventToJson and read by
// its ReadEvent, whichever peer sends it.
namespace standin {

enum class EventType { kReady, kMessage, kSubprocess, kPopup, kShutdown };

// {"event":"ready","process_type":"renderer"}: once, before the first answer.
struct ReadyEvent {
  std::string process_type;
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
Json::Value EventToJson(const MessageEvent& event);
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
bool ReadEvent(const Json::Value& object, MessageEvent& event);
bool ReadEvent(const Json::Value& object, SubprocessEvent& event);
bool ReadEvent(const Json::Value& object, PopupEvent& event);
bool ReadEvent(const Json::Value& object, ShutdownEvent& event);

}  // namespace standin

#endif  // STANDIN_CHANNEL_EVENT_H_
