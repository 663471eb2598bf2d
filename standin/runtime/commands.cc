/*
 * Turns one line of JSON into a Command, and a script value back into JSON. ParseCommand parses
 * the line, copies the id, looks up the command type and then lets ReadFields pull that type's
 * fields through a FieldReader. The reader remembers its first error and turns later reads into
 * no-ops, so field reads follow one another unchecked and one ok() at the end decides. Fields read
 * before an error stay in the Command, so a caller must not act on it after false. DescribeV8Value
 * goes the other way, using the same type names.
 */
#include "standin/runtime/commands.h"

#include "standin/channel/json_line.h"
#include "standin/channel/list_json.h"
#include "standin/channel/typed_value.h"
#include "standin/runtime/v8_value.h"

namespace cef_runtime {
namespace {

using cef_channel::Typed;

// Reads the fields of one command object, keeping the first error.
class FieldReader {
 public:
  explicit FieldReader(const Json::Value& object) : object_(object) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool Has(const char* name) const { return object_.isMember(name); }

  void Int(const char* name, int& out) {
    const Json::Value* value = Required(name);
    // jsoncpp's isInt goes by value, not spelling: 1.0 passes and reads as 1, while 1.5 and
    // 4294967296 are refused.
    if (value && Check(value->isInt(), name, "an int"))
      out = value->asInt();
  }
  void Bool(const char* name, bool& out) {
    const Json::Value* value = Required(name);
    if (value && Check(value->isBool(), name, "a bool"))
      out = value->asBool();
  }
  void String(const char* name, CefString& out) {
    const Json::Value* value = Required(name);
    if (value && Check(value->isString(), name, "a string"))
      out = CefString(value->asString());
  }
  // One of |choices| (a null-terminated list of names), as its index.
  void Choice(const char* name, const char* const* choices, int& out) {
    CefString text;
    String(name, text);
    if (!ok())
      return;
    // The index is what ReadFields casts to an enum, so the list's order carries the meaning. For
    // kFocusNodes, "none" gives 2, FocusNode::kNone. An unknown name leaves out as it was.
    for (int i = 0; choices[i]; ++i) {
      if (text.ToString() == choices[i]) {
        out = i;
        return;
      }
    }
    Fail("field \"" + std::string(name) + "\" has an unknown value \"" +
         text.ToString() + "\"");
  }
  void Values(const char* name, CefV8ValueList& out) {
    const Json::Value* value = Required(name);
    if (!value || !Check(value->isArray(), name, "an array"))
      return;
    for (Json::ArrayIndex i = 0; i < value->size() && ok(); ++i) {
      // A failed item comes back null and is still appended; the ok() test then ends the loop, and
      // the error makes ParseCommand return false.
      CefRefPtr<CefV8Value> item = ToV8Value((*value)[i], name, i);
      out.push_back(item);
    }
  }
  void Value(const char* name, CefRefPtr<CefV8Value>& out) {
    const Json::Value* value = Required(name);
    if (value)
      out = ToV8Value(*value, name, -1);
  }
  void List(const char* name, CefRefPtr<CefListValue>& out) {
    const Json::Value* value = Required(name);
    if (!value || !Check(value->isArray(), name, "an array"))
      return;
    out = CefListValue::Create();
    std::string error;
    for (Json::ArrayIndex i = 0; i < value->size() && ok(); ++i) {
      if (!cef_channel::SetListEntryFromJson(*out, static_cast<int>(i),
                                             (*value)[i], EntryName(name, i),
                                             error)) {
        Fail(error);
      }
    }
  }

 private:
  const Json::Value* Required(const char* name) {
    if (!ok())
      return nullptr;
    // An explicit null counts as present, so "browser":null fails later with "must be an int"
    // instead of "missing field".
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
  void Fail(const std::string& error) {
    // ok() means an empty error_, so a message must never be empty or the failure would go
    // unnoticed.
    if (ok())
      error_ = error;
  }

  static std::string EntryName(const char* field, int index) {
    return index < 0 ? std::string(field)
                     : std::string(field) + "[" + std::to_string(index) + "]";
  }

  // The "type" of a value object, or empty with an error.
  std::string TypeOf(const Json::Value& value, const std::string& where) {
    // The isObject test comes first because jsoncpp's operator[] with a name fails on a value such
    // as 1 that is no object.
    if (!value.isObject() || !value["type"].isString()) {
      Fail("field \"" + where + "\" must be an object with a string \"type\"");
      return std::string();
    }
    return value["type"].asString();
  }

  // Checks value["value"] with the given jsoncpp predicate. An absent payload reads as a null
  // value there, which fails the isInt, isBool, isDouble and isString tests alike:
  // {"type":"string"} ends in "must be a string" for args[0].value.
  const Json::Value* Payload(const Json::Value& value,
                             const std::string& where,
                             bool (Json::Value::*is_type)() const,
                             const char* what) {
    const Json::Value& payload = value["value"];
    if (!Check((payload.*is_type)(), where + ".value", what))
      return nullptr;
    return &payload;
  }

  // Maps a typed object to a script value, or gives null with the error set. The types without a
  // payload come first and ignore any "value" member.
  CefRefPtr<CefV8Value> ToV8Value(const Json::Value& value,
                                  const char* field,
                                  int index) {
    const std::string where = EntryName(field, index);
    const std::string type = TypeOf(value, where);
    const Json::Value* payload = nullptr;
    if (type == "undefined")
      return CefV8Value::CreateUndefined();
    if (type == "null")
      return CefV8Value::CreateNull();
    if (type == "object")
      return new V8Value(V8Value::Kind::kObject);
    if (type == "array")
      return new V8Value(V8Value::Kind::kArray);
    if (type == "function")
      return new V8Value(V8Value::Kind::kFunction);
    // A wrong payload makes this condition false and the later type tests don't match either, so
    // control reaches the end with the error already set.
    if (type == "bool" &&
        (payload = Payload(value, where, &Json::Value::isBool, "a bool"))) {
      return CefV8Value::CreateBool(payload->asBool());
    }
    if (type == "int" &&
        (payload = Payload(value, where, &Json::Value::isInt, "an int"))) {
      return CefV8Value::CreateInt(payload->asInt());
    }
    // isDouble also accepts integers, so a JSON 2 becomes the double 2.0; the stated type decides,
    // not the number's form.
    if (type == "double" &&
        (payload = Payload(value, where, &Json::Value::isDouble, "a number"))) {
      return CefV8Value::CreateDouble(payload->asDouble());
    }
    if (type == "string" &&
        (payload = Payload(value, where, &Json::Value::isString, "a string"))) {
      return CefV8Value::CreateString(payload->asString());
    }
    if (ok())
      Fail("field \"" + where + "\" has an unknown type \"" + type + "\"");
    return nullptr;
  }

  // A reference, not a copy: the JSON object must outlive the reader.
  const Json::Value& object_;
  std::string error_;
};

// Order must match FocusNode, as the index is cast to it; the final null ends the search in
// Choice.
constexpr const char* kFocusNodes[] = {"editable", "non_editable", "none",
                                       nullptr};
// Order must match CallContext: "detached" is index 2, kDetached.
constexpr const char* kCallContexts[] = {"browser", "none", "detached",
                                         nullptr};
// In the order of cef_navigation_type_t.
constexpr const char* kNavigationTypes[] = {
    "link_clicked",     "form_submitted", "back_forward", "reload",
    "form_resubmitted", "other",          nullptr};

bool ReadFields(FieldReader& fields, Command& command) {
  int choice = 0;
  switch (command.type) {
    case CommandType::kCreateBrowser:
      fields.Int("browser", command.browser);
      // Optional fields are read only when present, which leaves the defaults of Command in place;
      // a present one of the wrong type is still an error.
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
      fields.Choice("node", kFocusNodes, choice);
      command.node = static_cast<FocusNode>(choice);
      if (fields.Has("frame"))
        fields.Bool("frame", command.frame);
      break;
    case CommandType::kCallNative:
      fields.Int("browser", command.browser);
      fields.String("name", command.name);
      fields.Values("args", command.arguments);
      if (fields.Has("retval"))
        fields.Value("retval", command.retval);
      if (fields.Has("context")) {
        fields.Choice("context", kCallContexts, choice);
        command.context = static_cast<CallContext>(choice);
      }
      break;
    case CommandType::kNavigate:
      fields.Int("browser", command.browser);
      fields.String("url", command.url);
      fields.Choice("navigation_type", kNavigationTypes, choice);
      command.navigation_type = static_cast<cef_navigation_type_t>(choice);
      if (fields.Has("redirect"))
        fields.Bool("redirect", command.redirect);
      break;
    case CommandType::kSendToRenderer:
      fields.Int("browser", command.browser);
      fields.String("name", command.name);
      fields.List("args", command.list);
      break;
    case CommandType::kFailNextSend:
    case CommandType::kListExtensions:
      break;
    case CommandType::kExit:
      fields.Int("code", command.exit_code);
      break;
  }
  return fields.ok();
}

bool ParseType(const Json::Value& cmd, CommandType& type, std::string& error) {
  static const struct {
    const char* name;
    CommandType type;
  } kTypes[] = {
      {"create_browser", CommandType::kCreateBrowser},
      {"destroy_browser", CommandType::kDestroyBrowser},
      {"run_script", CommandType::kRunScript},
      {"focus", CommandType::kFocus},
      {"call_native", CommandType::kCallNative},
      {"navigate", CommandType::kNavigate},
      {"send_to_renderer", CommandType::kSendToRenderer},
      {"fail_next_send", CommandType::kFailNextSend},
      {"list_extensions", CommandType::kListExtensions},
      {"exit", CommandType::kExit},
  };
  if (!cmd.isString()) {
    // A missing cmd arrives as the null default of get, so an explicit null gets the same message.
    error = cmd.isNull() ? "missing field \"cmd\""
                         : "field \"cmd\" must be a string";
    return false;
  }
  for (const auto& known : kTypes) {
    if (cmd.asString() == known.name) {
      type = known.type;
      return true;
    }
  }
  error = "unknown cmd \"" + cmd.asString() + "\"";
  return false;
}

}  // namespace

bool ParseCommand(const std::string& line,
                  Command& command,
                  std::string& error) {
  Json::Value object;
  if (!cef_channel::ParseJsonLine(line, object, error))
    return false;
  // Taken before the command is checked, so a rejected command can still be answered under its id.
  command.id = object.get("id", Json::Value());
  if (!ParseType(object.get("cmd", Json::Value()), command.type, error))
    return false;
  FieldReader fields(object);
  if (!ReadFields(fields, command)) {
    error = fields.error();
    return false;
  }
  return true;
}

// Tests from the specific to the general: the last line calls whatever is left an object, so
// arrays and functions must be picked out before it. Those three carry no value, only their type.
Json::Value DescribeV8Value(CefRefPtr<CefV8Value> value) {
  if (!value || value->IsUndefined())
    return Typed("undefined");
  if (value->IsNull())
    return Typed("null");
  if (value->IsBool())
    return Typed("bool", value->GetBoolValue());
  if (value->IsInt())
    return Typed("int", value->GetIntValue());
  if (value->IsDouble())
    return Typed("double", value->GetDoubleValue());
  if (value->IsString())
    return Typed("string", value->GetStringValue().ToString());
  if (value->IsArray())
    return Typed("array");
  if (value->IsFunction())
    return Typed("function");
  return Typed("object");
}

}  // namespace cef_runtime
