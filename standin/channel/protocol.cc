/*
 * Turns command lines into Command values, builds the answers to them, and converts events between
 * structs and JSON. ParseCommand reads the line as an object, keeps its id, finds the type from
 * "cmd", and has ReadFields fetch that type's fields through a FieldReader, which stops reading at
 * the first error. Events are written by the EventToJson overloads. On the reading side, IsEvent
 * tells events from other objects, EventTypeOf gives the type, and the type selects the struct
 * whose ReadEvent overload checks and copies the members.
 */
#include "standin/channel/protocol.h"

#include <utility>

#include "standin/channel/json_line.h"

namespace standin {

namespace {

// Searched by name in ParseType and by type in CommandName. A new command needs a row here and a
// case in ReadFields; without the row its name is an unknown cmd.
constexpr struct {
  const char* name;
  CommandType type;
} kCommandNames[] = {
    {"create_browser", CommandType::kCreateBrowser},
    {"destroy_browser", CommandType::kDestroyBrowser},
    {"run_script", CommandType::kRunScript},
    {"focus", CommandType::kFocus},
    {"call_native", CommandType::kCallNative},
    {"navigate", CommandType::kNavigate},
    {"send_to_renderer", CommandType::kSendToRenderer},
    {"screenshot", CommandType::kScreenshot},
    {"fail_next_send", CommandType::kFailNextSend},
    {"list_extensions", CommandType::kListExtensions},
    {"exit", CommandType::kExit},
};

// Choice casts the index of the matching name to the enum, so the order of each of these lists is
// part of its meaning: "none" is 2 here but 1 in kCallContexts. The closing nullptr is what ends
// Choice's loop.
constexpr const char* kFocusNodes[] = {"editable", "non_editable", "none",
                                       nullptr};
constexpr const char* kCallContexts[] = {"browser", "none", "detached",
                                         nullptr};
// In the order of NavigationType.
constexpr const char* kNavigationTypes[] = {
    "link_clicked",     "form_submitted", "back_forward", "reload",
    "form_resubmitted", "other",          nullptr};

// Which typed values a field holds: a script's or a process message list's.
enum class ValueKind { kScript, kListEntry };

// Reads the fields of one command object, keeping the first error.
class FieldReader {
 public:
  // Keeps a reference, so the object must outlive the reader.
  explicit FieldReader(const Json::Value& object) : object_(object) {}

  // An empty message stands for no error, so Fail must be given a text that is not empty.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool Has(const char* name) const { return object_.isMember(name); }

  // Like the other readers here, leaves the output as it was on an error, so a default set before
  // survives. jsoncpp's isInt goes by value: 7.0 passes, while 1.5 and 2147483648 do not.
  void Int(const char* name, int& out) {
    const Json::Value* value = Required(name);
    if (value && Check(value->isInt(), name, "an int"))
      out = value->asInt();
  }
  void Bool(const char* name, bool& out) {
    const Json::Value* value = Required(name);
    if (value && Check(value->isBool(), name, "a bool"))
      out = value->asBool();
  }
  void String(const char* name, std::string& out) {
    const Json::Value* value = Required(name);
    if (value && Check(value->isString(), name, "a string"))
      out = value->asString();
  }
  // One of CHOICES (a null-terminated list of names), as its index.
  template <typename Enum>
  void Choice(const char* name, const char* const* choices, Enum& out) {
    std::string text;
    String(name, text);
    // Without this return a missing field's empty text would be looked up among the choices for
    // nothing.
    if (!ok())
      return;
    for (int i = 0; choices[i]; ++i) {
      if (text == choices[i]) {
        out = static_cast<Enum>(i);
        return;
      }
    }
    Fail("field \"" + std::string(name) + "\" has an unknown value \"" + text +
         "\"");
  }
  // An array of typed values of KIND.
  void Values(const char* name, ValueKind kind, Json::Value& out) {
    const Json::Value* value = Required(name);
    if (!value || !Check(value->isArray(), name, "an array"))
      return;
    // The path to a value is built on the way down: a string where entry 2 needs an int is
    // reported as field "args[2].value" must be an int.
    for (Json::ArrayIndex i = 0; i < value->size() && ok(); ++i)
      CheckValue((*value)[i], kind, name + ("[" + std::to_string(i) + "]"));
    // Copies the array whole or not at all, so a bad entry leaves no partial list behind.
    if (ok())
      out = *value;
  }
  // One typed script value.
  void Value(const char* name, Json::Value& out) {
    const Json::Value* value = Required(name);
    if (!value)
      return;
    CheckValue(*value, ValueKind::kScript, name);
    if (ok())
      out = *value;
  }

 private:
  // Null means either an earlier error or a missing field, and callers treat both as nothing to
  // do. A member that is present but null is returned, so it fails the type check and is not
  // reported as missing.
  const Json::Value* Required(const char* name) {
    if (!ok())
      return nullptr;
    if (!object_.isMember(name)) {
      Fail("missing field \"" + std::string(name) + "\"");
      return nullptr;
    }
    return &object_[name];
  }
  bool Check(bool condition, const std::string& name, const char* what) {
    if (!condition)
      Fail("field \"" + name + "\" must be " + what);
    return condition;
  }
  // Later failures are dropped, so the message names the first problem in the order ReadFields
  // asks for fields.
  void Fail(const std::string& error) {
    if (ok())
      error_ = error;
  }

  // Checks that VALUE, at WHERE, is a typed value of KIND with its content.
  void CheckValue(const Json::Value& value,
                  ValueKind kind,
                  const std::string& where) {
    // The object test has to come first: jsoncpp's lookup by name fails on a number, string or
    // array.
    if (!value.isObject() || !value["type"].isString()) {
      Fail("field \"" + where + "\" must be an object with a string \"type\"");
      return;
    }
    const std::string type = value["type"].asString();
    // A missing "value" reads as null here, which the type checks below refuse with the same
    // message as a wrong type.
    const Json::Value& content = value["value"];
    if (type == "bool") {
      Check(content.isBool(), where + ".value", "a bool");
    } else if (type == "int") {
      Check(content.isInt(), where + ".value", "an int");
    } else if (type == "double") {
      // isDouble holds for integers too, so a "double" with the value 2 is accepted.
      Check(content.isDouble(), where + ".value", "a number");
    } else if (type == "string") {
      Check(content.isString(), where + ".value", "a string");
    } else if (type == "null") {
    } else if (kind == ValueKind::kListEntry) {
      // "null" was let through by the empty branch above, as it needs no content. For a list entry
      // no other type remains; a script value may also be one of the four named below, whose
      // content is not checked.
      Fail("field \"" + where + "\" has an unknown list type \"" + type + "\"");
    } else if (type != "undefined" && type != "object" && type != "array" &&
               type != "function") {
      Fail("field \"" + where + "\" has an unknown type \"" + type + "\"");
    }
  }

  const Json::Value& object_;
  std::string error_;
};

void ReadFields(FieldReader& fields, Command& command) {
  switch (command.type) {
    case CommandType::kCreateBrowser:
      fields.Int("browser", command.browser);
      // Has marks a field as optional: when it is absent, the value from ParseCommand's fresh
      // Command stays. When present, it must still have the right type.
      if (fields.Has("url"))
        fields.String("url", command.url);
      break;
    case CommandType::kDestroyBrowser:
      fields.Int("browser", command.browser);
      break;
    case CommandType::kRunScript:
      fields.Int("browser", command.browser);
      fields.String("code", command.code);
      break;
    case CommandType::kFocus:
      fields.Int("browser", command.browser);
      fields.Choice("node", kFocusNodes, command.node);
      if (fields.Has("frame"))
        fields.Bool("frame", command.frame);
      break;
    case CommandType::kCallNative:
      fields.Int("browser", command.browser);
      fields.String("name", command.name);
      fields.Values("args", ValueKind::kScript, command.args);
      if (fields.Has("retval"))
        fields.Value("retval", command.retval);
      if (fields.Has("context"))
        fields.Choice("context", kCallContexts, command.context);
      break;
    case CommandType::kNavigate:
      fields.Int("browser", command.browser);
      fields.String("url", command.url);
      if (fields.Has("navigation_type"))
        fields.Choice("navigation_type", kNavigationTypes,
                      command.navigation_type);
      if (fields.Has("redirect"))
        fields.Bool("redirect", command.redirect);
      break;
    case CommandType::kSendToRenderer:
      fields.Int("browser", command.browser);
      fields.String("name", command.name);
      fields.Values("args", ValueKind::kListEntry, command.args);
      break;
    case CommandType::kScreenshot:
      fields.Int("browser", command.browser);
      fields.String("path", command.path);
      break;
    case CommandType::kFailNextSend:
    case CommandType::kListExtensions:
      break;
    case CommandType::kExit:
      fields.Int("code", command.exit_code);
      break;
  }
}

bool ParseType(const Json::Value& cmd, CommandType& type, std::string& error) {
  if (!cmd.isString()) {
    // The caller passes null for an absent "cmd", so an explicit null is reported as missing too.
    error = cmd.isNull() ? "missing field \"cmd\""
                         : "field \"cmd\" must be a string";
    return false;
  }
  for (const auto& known : kCommandNames) {
    if (cmd.asString() == known.name) {
      type = known.type;
      return true;
    }
  }
  error = "unknown cmd \"" + cmd.asString() + "\"";
  return false;
}

}  // namespace

const char* CommandName(CommandType type) {
  for (const auto& known : kCommandNames) {
    if (known.type == type)
      return known.name;
  }
  return "";
}

bool ParseCommand(const std::string& line,
                  Command& command,
                  std::string& error) {
  // Starting afresh keeps fields of an earlier command out of this one when the caller reuses the
  // object.
  command = Command();
  Json::Value object;
  if (!ParseJsonLine(line, object, error))
    return false;
  // Taken before the checks on "cmd" and the fields, so that a command refused by them still has
  // its id for the error answer. A line that is not a JSON object leaves the default id.
  command.id = object.get("id", Json::Value());
  if (!ParseType(object.get("cmd", Json::Value()), command.type, error))
    return false;
  FieldReader fields(object);
  ReadFields(fields, command);
  // Also runs on success, when it clears whatever text the caller's string held.
  error = fields.error();
  return fields.ok();
}

std::string CannotCarryOut(const std::string& peer, CommandType type) {
  return "a " + peer + " cannot '" + CommandName(type) + "'";
}

Json::Value OkAnswer(const Json::Value& id) {
  Json::Value answer(Json::objectValue);
  // Without an id the member is left out, not written as null.
  if (!id.isNull())
    answer["id"] = id;
  answer["ok"] = true;
  return answer;
}

Json::Value ErrorAnswer(const Json::Value& id, const std::string& error) {
  // Reuses the rule for the id, then overwrites "ok".
  Json::Value answer = OkAnswer(id);
  answer["ok"] = false;
  answer["error"] = error;
  return answer;
}

namespace {

// These names must equal the ones the EventToJson overloads pass to NewEvent, or EventTypeOf would
// not recognise an event written here.
constexpr struct {
  const char* name;
  EventType type;
} kEventNames[] = {
    {"ready", EventType::kReady},           {"message", EventType::kMessage},
    {"subprocess", EventType::kSubprocess}, {"popup", EventType::kPopup},
    {"shutdown", EventType::kShutdown},
};

// The states ReadEvent accepts. EventToJson compares with "launch" and "end" to choose the
// members, so renaming either means changing both places.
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
  // Leaving out an empty text loses nothing: ReadEvent turns an absent member back into "".
  if (!event.utf8_steps.empty())
    json["utf8_steps"] = event.utf8_steps;
  return json;
}

// Taken by value so that the arguments, which can be large, are moved into the JSON; a caller done
// with its event can move it in as well.
Json::Value EventToJson(MessageEvent event) {
  Json::Value json = NewEvent("message");
  json["browser"] = event.browser;
  json["target"] = event.target;
  json["name"] = event.name;
  json["args"] = std::move(event.args);
  json["delivered"] = event.delivered;
  return json;
}

Json::Value EventToJson(const SubprocessEvent& event) {
  Json::Value json = NewEvent("subprocess");
  json["state"] = event.state;
  json["process_type"] = event.process_type;
  // A "launch" event carries no pid, and ReadEvent gives 0 for it.
  if (event.state != "launch")
    json["pid"] = event.pid;
  if (event.state == "end") {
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

// The object test guards isMember, which jsoncpp does not allow on other types such as arrays.
bool IsEvent(const Json::Value& object) {
  return object.isObject() && object.isMember("event");
}

// Needs an object, as IsEvent ensures. Comparing as JSON values means that a name of another type,
// such as 5, matches no row and gives false without a conversion error. The type is left alone
// then.
bool EventTypeOf(const Json::Value& object, EventType& type) {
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
  const Json::Value& utf8_steps = object["utf8_steps"];
  if (!type.isString() || (!utf8_steps.isNull() && !utf8_steps.isString()))
    return false;
  event.process_type = type.asString();
  event.utf8_steps = utf8_steps.isString() ? utf8_steps.asString() : "";
  return true;
}

bool ReadEvent(Json::Value object, MessageEvent& event) {
  // The const view matters: on a non-const object, looking up an absent member inserts it as null.
  // "args" is looked up without it because it is moved from below; if absent, it becomes a null
  // that fails isArray.
  const Json::Value& browser = std::as_const(object)["browser"];
  const Json::Value& target = std::as_const(object)["target"];
  const Json::Value& name = std::as_const(object)["name"];
  Json::Value& args = object["args"];
  const Json::Value& delivered = std::as_const(object)["delivered"];
  // Checks come before the first assignment, so a refused object leaves the event unchanged.
  if (!browser.isInt() || !target.isString() || !name.isString() ||
      !args.isArray() || !delivered.isBool()) {
    return false;
  }
  event.browser = browser.asInt();
  event.target = target.asString();
  event.name = name.asString();
  event.args = std::move(args);
  event.delivered = delivered.asBool();
  return true;
}

bool ReadEvent(const Json::Value& object, SubprocessEvent& event) {
  const Json::Value& state = object["state"];
  const Json::Value& type = object["process_type"];
  const Json::Value& pid = object["pid"];
  const Json::Value& exit_code = object["exit_code"];
  const Json::Value& peak_bytes = object["peak_bytes"];
  // "pid" and "exit_code" may be absent, but not of a wrong type. The exit code is unsigned:
  // 4294967295 is accepted and -1 is refused.
  if (!state.isString() || !type.isString() ||
      (!pid.isNull() && !pid.isInt()) ||
      (!exit_code.isNull() && !exit_code.isUInt())) {
    return false;
  }
  event.state = state.asString();
  event.process_type = type.asString();
  // jsoncpp converts null to 0, which is what an absent pid or exit code becomes.
  event.pid = pid.asInt();
  event.exit_code = exit_code.asUInt();
  // More lenient than the members above: a peak that is absent or of a wrong type counts as 0 and
  // does not refuse the event.
  event.peak_bytes = peak_bytes.isUInt64() ? peak_bytes.asUInt64() : 0;
  // The state is checked after the fields are filled, so on an unknown state the event has already
  // been overwritten although the result is false.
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
  // EventToJson writes the peak just when "done" is true, so 0 is the usual value for an event
  // that is not done.
  event.peak_bytes = peak_bytes.isUInt64() ? peak_bytes.asUInt64() : 0;
  return true;
}

}  // namespace standin
