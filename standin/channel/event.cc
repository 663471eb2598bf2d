/*
 * Converts the channel's events to JSON objects and back. A sender calls the EventToJson overload
 * for its struct; a receiver tells events from answers with IsEvent, picks the struct with
 * EventTypeOf and fills it with the matching ReadEvent. The readers check types before converting,
 * so a malformed object gives false.
 */
#include "standin/channel/event.h"

namespace standin {

namespace {

// These names must match the ones the EventToJson functions pass to NewEvent, or EventTypeOf would
// not know the event.
constexpr struct {
  const char* name;
  EventType type;
} kEventNames[] = {
    {"ready", EventType::kReady},           {"message", EventType::kMessage},
    {"subprocess", EventType::kSubprocess}, {"popup", EventType::kPopup},
    {"shutdown", EventType::kShutdown},
};

// The states ReadEvent accepts; EventToJson writes a state without checking it here.
constexpr const char* kSubprocessStates[] = {"launch", "start", "end", "left"};

Json::Value NewEvent(const char* name) {
  Json::Value event(Json::objectValue);
  event["event"] = name;
  return event;
}

}  // namespace

Json::Value EventToJson(const ReadyEvent& event) {
  Json::Value json = NewEvent("ready");
  json["process_type"] = event.process_type;
  return json;
}

Json::Value EventToJson(const MessageEvent& event) {
  Json::Value json = NewEvent("message");
  json["browser"] = event.browser;
  json["target"] = event.target;
  json["name"] = event.name;
  json["args"] = event.args;
  json["delivered"] = event.delivered;
  return json;
}

Json::Value EventToJson(const SubprocessEvent& event) {
  Json::Value json = NewEvent("subprocess");
  json["state"] = event.state;
  json["process_type"] = event.process_type;
  // At launch there is no process id yet, so the field is left out rather than sent as 0.
  if (event.state != "launch")
    json["pid"] = event.pid;
  if (event.state == "end") {
    // Stays unsigned, so an exit code of 0xC0000005 is written as 3221225477 and not as a negative
    // number.
    json["exit_code"] = static_cast<Json::UInt>(event.exit_code);
    json["peak_bytes"] = static_cast<Json::UInt64>(event.peak_bytes);
  }
  return json;
}

Json::Value EventToJson(const PopupEvent& event) {
  Json::Value json = NewEvent("popup");
  json["browser"] = event.browser;
  json["opener"] = event.opener;
  return json;
}

Json::Value EventToJson(const ShutdownEvent& event) {
  Json::Value json = NewEvent("shutdown");
  json["done"] = event.done;
  if (event.done)
    json["peak_bytes"] = static_cast<Json::UInt64>(event.peak_bytes);
  return json;
}

// The object test comes first, since asking an array or a number for a member is an error in
// JsonCpp.
bool IsEvent(const Json::Value& object) {
  return object.isObject() && object.isMember("event");
}

bool EventTypeOf(const Json::Value& object, EventType& type) {
  // On a const value, [] gives null for a missing member and adds nothing; null equals none of the
  // names, so the result is false and TYPE stays as it was.
  const Json::Value& name = object["event"];
  for (const auto& known : kEventNames) {
    if (name == known.name) {
      type = known.type;
      return true;
    }
  }
  return false;
}

bool ReadEvent(const Json::Value& object, ReadyEvent& event) {
  const Json::Value& type = object["process_type"];
  if (!type.isString())
    return false;
  event.process_type = type.asString();
  return true;
}

bool ReadEvent(const Json::Value& object, MessageEvent& event) {
  const Json::Value& browser = object["browser"];
  const Json::Value& target = object["target"];
  const Json::Value& name = object["name"];
  const Json::Value& args = object["args"];
  const Json::Value& delivered = object["delivered"];
  // The checks precede the assignments, so EVENT is unchanged on failure. A missing field reads as
  // null and fails its check.
  if (!browser.isInt() || !target.isString() || !name.isString() ||
      !args.isArray() || !delivered.isBool()) {
    return false;
  }
  event.browser = browser.asInt();
  event.target = target.asString();
  event.name = name.asString();
  event.args = args;
  event.delivered = delivered.asBool();
  return true;
}

bool ReadEvent(const Json::Value& object, SubprocessEvent& event) {
  const Json::Value& state = object["state"];
  const Json::Value& type = object["process_type"];
  const Json::Value& pid = object["pid"];
  const Json::Value& exit_code = object["exit_code"];
  const Json::Value& peak_bytes = object["peak_bytes"];
  // pid and exit_code may be missing, as in a launch event, but not of another type.
  if (!state.isString() || !type.isString() ||
      (!pid.isNull() && !pid.isInt()) ||
      (!exit_code.isNull() && !exit_code.isUInt())) {
    return false;
  }
  event.state = state.asString();
  event.process_type = type.asString();
  // asInt and asUInt turn null into 0, so a launch event reads with pid 0.
  event.pid = pid.asInt();
  event.exit_code = exit_code.asUInt();
  // A missing or mistyped peak counts as 0, not known, and does not refuse the event.
  event.peak_bytes = peak_bytes.isUInt64() ? peak_bytes.asUInt64() : 0;
  // The state is checked after the fields are filled in, so EVENT has changed even when an unknown
  // state gives false.
  for (const char* known : kSubprocessStates) {
    if (event.state == known)
      return true;
  }
  return false;
}

bool ReadEvent(const Json::Value& object, PopupEvent& event) {
  const Json::Value& browser = object["browser"];
  const Json::Value& opener = object["opener"];
  if (!browser.isInt() || !opener.isInt())
    return false;
  event.browser = browser.asInt();
  event.opener = opener.asInt();
  return true;
}

bool ReadEvent(const Json::Value& object, ShutdownEvent& event) {
  const Json::Value& done = object["done"];
  const Json::Value& peak_bytes = object["peak_bytes"];
  if (!done.isBool())
    return false;
  event.done = done.asBool();
  // As for sub-processes, a peak that is missing or mistyped becomes 0 and the event is still
  // accepted.
  event.peak_bytes = peak_bytes.isUInt64() ? peak_bytes.asUInt64() : 0;
  return true;
}

}  // namespace standin
