/*
 * Turns one input line into a filled Command, and script values and lists back into JSON.
 * ParseCommand works in stages, each of which can refuse the line: bytes and JSON syntax, then the
 * command name, then the fields that command takes. The fields go through a FieldReader, whose
 * first error turns later reads into no-ops, so ReadFields needs no check between them. Values
 * travel in both directions as objects with a "type" and, where the type needs one, a "value"; the
 * Describe functions write type names that FieldReader also reads.
 */
#include "cef/runtime/commands.h"

#include <exception>
#include <memory>

#include <json/reader.h>

#include "cef/runtime/v8_value.h"

namespace cef_runtime {
namespace {

// Reads the fields of one command object, keeping the first error.
class FieldReader {
 public:
  explicit FieldReader(const Json::Value& object) : object_(object) {}

  // An empty |error_| stands for success, so a message passed to Fail must not be empty.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool Has(const char* name) const { return object_.isMember(name); }

  // jsoncpp's isInt also accepts a real number with a whole value in range: 3.0 reads as 3, while
  // 3.5 and 2147483648 are refused. |out| keeps its old value on an error.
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
    for (int i = 0; choices[i]; ++i) {
      if (text.ToString() == choices[i]) {
        out = i;
        return;
      }
    }
    Fail("field \"" + std::string(name) + "\" has an unknown value \"" +
         text.ToString() + "\"");
  }
  // Appends without clearing, so |out| should come in empty. A bad entry is still pushed, as null,
  // but its error ends the loop and refuses the command.
  void Values(const char* name, CefV8ValueList& out) {
    const Json::Value* value = Required(name);
    if (!value || !Check(value->isArray(), name, "an array"))
      return;
    for (Json::ArrayIndex i = 0; i < value->size() && ok(); ++i) {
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
    for (Json::ArrayIndex i = 0; i < value->size() && ok(); ++i)
      SetListEntry(*out, static_cast<int>(i), (*value)[i], name);
  }

 private:
  // Null after an earlier error or for an absent field, which makes the caller skip its own check.
  // A field that is present with the value null is returned, and then fails the caller's type
  // check.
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
  // Later errors are dropped, so the one reported belongs to the first bad field in the order
  // ReadFields reads them, not in the order of the line.
  void Fail(const std::string& error) {
    if (ok())
      error_ = error;
  }

  // A negative index means the field itself: ("args", 2) gives args[2], ("retval", -1) gives
  // retval.
  static std::string EntryName(const char* field, int index) {
    return index < 0 ? std::string(field)
                     : std::string(field) + "[" + std::to_string(index) + "]";
  }

  // The "type" of a value object, or empty with an error.
  std::string TypeOf(const Json::Value& value, const std::string& where) {
    // The object test has to come first, because jsoncpp's lookup by name does not accept a
    // number, string, bool or array.
    if (!value.isObject() || !value["type"].isString()) {
      Fail("field \"" + where + "\" must be an object with a string \"type\"");
      return std::string();
    }
    return value["type"].asString();
  }

  // Tests the "value" member with the given jsoncpp predicate. A missing member reads as null,
  // which no predicate passed here accepts, so it gets the same error as a wrong type: field
  // "args[2].value" must be an int.
  const Json::Value* Payload(const Json::Value& value,
                             const std::string& where,
                             bool (Json::Value::*is_type)() const,
                             const char* what) {
    const Json::Value& payload = value["value"];
    if (!Check((payload.*is_type)(), where + ".value", what))
      return nullptr;
    return &payload;
  }

  // Returns null only after an error. When Payload refuses a value, its branch is not taken and no
  // later name matches, so control falls through to the end.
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
    // Objects, arrays and functions carry only their kind; contents sent along with them are not
    // read.
    if (type == "object")
      return new V8Value(V8Value::Kind::kObject);
    if (type == "array")
      return new V8Value(V8Value::Kind::kArray);
    if (type == "function")
      return new V8Value(V8Value::Kind::kFunction);
    if (type == "bool" &&
        (payload = Payload(value, where, &Json::Value::isBool, "a bool"))) {
      return CefV8Value::CreateBool(payload->asBool());
    }
    if (type == "int" &&
        (payload = Payload(value, where, &Json::Value::isInt, "an int"))) {
      return CefV8Value::CreateInt(payload->asInt());
    }
    // isDouble accepts whole numbers too, so type "double" with value 3 makes a double: the type
    // name decides, not the way the number is written.
    if (type == "double" &&
        (payload = Payload(value, where, &Json::Value::isDouble, "a number"))) {
      return CefV8Value::CreateDouble(payload->asDouble());
    }
    if (type == "string" &&
        (payload = Payload(value, where, &Json::Value::isString, "a string"))) {
      return CefV8Value::CreateString(payload->asString());
    }
    // TypeOf or Payload may have set an error already; this message is for a name that matched
    // none of the types.
    if (ok())
      Fail("field \"" + where + "\" has an unknown type \"" + type + "\"");
    return nullptr;
  }

  // Takes fewer types than ToV8Value: undefined, object, array and function end in the
  // unknown-type error. List calls it with rising indexes, so each entry set extends the list by
  // one.
  void SetListEntry(CefListValue& list,
                    int index,
                    const Json::Value& value,
                    const char* field) {
    const std::string where = EntryName(field, index);
    const std::string type = TypeOf(value, where);
    const Json::Value* payload = nullptr;
    if (type == "null") {
      list.SetNull(index);
    } else if (type == "bool" &&
               (payload =
                    Payload(value, where, &Json::Value::isBool, "a bool"))) {
      list.SetBool(index, payload->asBool());
    } else if (type == "int" &&
               (payload =
                    Payload(value, where, &Json::Value::isInt, "an int"))) {
      list.SetInt(index, payload->asInt());
    } else if (type == "double" &&
               (payload = Payload(value, where, &Json::Value::isDouble,
                                  "a number"))) {
      list.SetDouble(index, payload->asDouble());
    } else if (type == "string" &&
               (payload = Payload(value, where, &Json::Value::isString,
                                  "a string"))) {
      list.SetString(index, payload->asString());
    } else if (ok()) {
      Fail("field \"" + where + "\" has an unknown list type \"" + type + "\"");
    }
  }

  // A reference, not a copy: the JSON object must outlive the reader.
  const Json::Value& object_;
  std::string error_;
};

// Choice yields an index that ReadFields casts to FocusNode, so the order must be that of the
// enum. The closing nullptr ends the search.
constexpr const char* kFocusNodes[] = {"editable", "non_editable", "none",
                                       nullptr};
// Cast to CallContext in the same way, so the order matters here too.
constexpr const char* kCallContexts[] = {"browser", "none", "detached",
                                         nullptr};
// In the order of cef_navigation_type_t.
constexpr const char* kNavigationTypes[] = {
    "link_clicked",     "form_submitted", "back_forward", "reload",
    "form_resubmitted", "other",          nullptr};

// The length of the well-formed UTF-8 sequence at |text|[|i|]; 0 for a byte
// that begins none (a stray continuation, an overlong form, a surrogate, a
// code point past U+10FFFF, a sequence cut short).
size_t Utf8SequenceLength(const std::string& text, size_t i) {
  const auto byte = [&text](size_t k) {
    return static_cast<unsigned char>(text[k]);
  };
  const unsigned char lead = byte(i);
  if (lead < 0x80)
    return 1;
  size_t length = 0;
  // Only the second byte has limits that depend on the lead; later bytes may be anything from 80
  // to BF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could begin only overlong forms, so they reach the last branch, as do stray
  // continuations and F5 upwards.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0, a second byte below A0 would be overlong; after ED, one above 9F would be a
    // surrogate. ED A0 80 is thus refused, since A0 exceeds 9F.
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 followed by less than 90 would be overlong, and F4 8F BF BF is U+10FFFF, the last code
    // point.
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  // Must precede the loop, which would otherwise read past the end of a sequence cut short.
  if (i + length > text.size())
    return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
      return 0;
  }
  return length;
}

// |text| as valid UTF-8: a zero byte and every byte that is not part of a
// well-formed sequence written as \xNN; |bad| says whether there was one.
std::string EscapeBadBytes(const std::string& text, bool& bad) {
  static const char kHex[] = "0123456789abcdef";
  bad = false;
  std::string escaped;
  for (size_t i = 0; i < text.size();) {
    // A zero byte is tested apart because Utf8SequenceLength counts it as a one-byte sequence.
    const size_t length = text[i] == '\0' ? 0 : Utf8SequenceLength(text, i);
    if (length > 0) {
      escaped.append(text, i, length);
      i += length;
      continue;
    }
    // Steps over one byte only, so that scanning resumes at the very next one: E2 82 41 becomes
    // \xe2\x82A, keeping the A.
    const unsigned char c = static_cast<unsigned char>(text[i++]);
    escaped += "\\x";
    escaped += kHex[c >> 4];
    escaped += kHex[c & 0xf];
    bad = true;
  }
  return escaped;
}

bool IsUtf8(const std::string& text) {
  bool bad = false;
  EscapeBadBytes(text, bad);
  return !bad;
}

// Whether every string and member name in |value| is UTF-8: an escaped
// lone surrogate such as \udc00 decodes to bytes that are not.
bool HoldsOnlyUtf8(const Json::Value& value) {
  if (value.isString())
    return IsUtf8(value.asString());
  if (value.isObject()) {
    for (const std::string& name : value.getMemberNames()) {
      if (!IsUtf8(name) || !HoldsOnlyUtf8(value[name]))
        return false;
    }
  }
  if (value.isArray()) {
    for (const Json::Value& item : value) {
      if (!HoldsOnlyUtf8(item))
        return false;
    }
  }
  return true;
}

// The line as one JSON object of UTF-8 text. Bytes that are not UTF-8, a
// zero byte and a byte-order mark are refused as any text outside the
// object is; the error quotes the line with such bytes escaped.
bool ParseJsonObject(const std::string& line,
                     Json::Value& object,
                     std::string& error) {
  bool bad_bytes = false;
  // Done before parsing, so that the parser and the error messages below only ever see a line of
  // well-formed text.
  const std::string shown = EscapeBadBytes(line, bad_bytes);
  if (bad_bytes) {
    error = "not a JSON object of UTF-8 text: " + shown;
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Without this, text after the closing brace would be ignored and the line accepted.
  builder["failIfExtra"] = true;
  // A byte-order mark is well-formed UTF-8 and passes the byte check above, so the parser has to
  // be the one to refuse it.
  builder["skipBom"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  bool parsed = false;
  // jsoncpp reports most errors through |errors| but throws when nesting goes beyond its stack
  // limit; both end in the same refusal.
  try {
    parsed =
        reader->parse(line.data(), line.data() + line.size(), &object, &errors);
  } catch (const std::exception& e) {
    errors = e.what();
  }
  // A line such as [1] parses without errors yet is no object; the message then has no detail
  // after it.
  if (!parsed || !object.isObject()) {
    error = "not a JSON object" + (errors.empty() ? "" : ": " + errors);
    return false;
  }
  if (!HoldsOnlyUtf8(object)) {
    object = Json::Value();
    error =
        "not a JSON object of UTF-8 text (an escape of a lone "
        "surrogate): " +
        line;
    return false;
  }
  return true;
}

// Fields a command does not use are ignored. Optional ones are guarded by Has: when absent they
// leave |command| as it came in, so each line needs a fresh Command, but when present with null or
// a wrong type they are errors.
bool ReadFields(FieldReader& fields, Command& command) {
  int choice = 0;
  switch (command.type) {
    case CommandType::kCreateBrowser:
      fields.Int("browser", command.browser);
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
      // Runs even after a failed read, with |choice| still 0, so |node| means something only when
      // the function returns true.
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
      // For example, "reload" is at index 3 of the names, and the cast makes it NAVIGATION_RELOAD,
      // whose value is 3.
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
  // The caller passes null for an absent "cmd", so an explicit null is reported as missing too.
  if (!cmd.isString()) {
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

Json::Value Typed(const char* type) {
  Json::Value value(Json::objectValue);
  value["type"] = type;
  return value;
}

// Typed("int", 3) gives {"type": "int", "value": 3}.
template <class T>
Json::Value Typed(const char* type, const T& payload) {
  Json::Value value = Typed(type);
  value["value"] = payload;
  return value;
}

}  // namespace

bool ParseCommand(const std::string& line,
                  Command& command,
                  std::string& error) {
  Json::Value object;
  if (!ParseJsonObject(line, object, error))
    return false;
  // Stored before the command name and fields are checked, so the id is there even when one of
  // them is refused. It may be of any JSON type, and is null when absent. After a JSON error
  // |command| is untouched.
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

Json::Value DescribeV8Value(CefRefPtr<CefV8Value> value) {
  // A null pointer is described as undefined, so callers need no check of their own.
  if (!value || value->IsUndefined())
    return Typed("undefined");
  if (value->IsNull())
    return Typed("null");
  if (value->IsBool())
    return Typed("bool", value->GetBoolValue());
  // Must come before the IsDouble test: an int value also answers true there, and 3 would be
  // described as a double.
  if (value->IsInt())
    return Typed("int", value->GetIntValue());
  if (value->IsDouble())
    return Typed("double", value->GetDoubleValue());
  // ToString replaces an unpaired surrogate with U+FFFD, so the JSON string stays valid UTF-8.
  if (value->IsString())
    return Typed("string", value->GetStringValue().ToString());
  // Arrays and functions are also IsObject, so they are tested by name first and "object" is what
  // remains.
  if (value->IsArray())
    return Typed("array");
  if (value->IsFunction())
    return Typed("function");
  return Typed("object");
}

Json::Value DescribeList(CefRefPtr<CefListValue> list) {
  Json::Value entries(Json::arrayValue);
  // A null list gives an empty array, like a list without entries.
  const int size = list ? static_cast<int>(list->GetSize()) : 0;
  for (int i = 0; i < size; ++i) {
    switch (list->GetType(i)) {
      case VTYPE_BOOL:
        entries.append(Typed("bool", list->GetBool(i)));
        break;
      case VTYPE_INT:
        entries.append(Typed("int", list->GetInt(i)));
        break;
      case VTYPE_DOUBLE:
        entries.append(Typed("double", list->GetDouble(i)));
        break;
      case VTYPE_STRING:
        entries.append(Typed("string", list->GetString(i).ToString()));
        break;
      // Types that have no description here still add a null entry, so later entries keep their
      // index in the list.
      case VTYPE_INVALID:
      case VTYPE_BINARY:
      case VTYPE_DICTIONARY:
      case VTYPE_LIST:
      case VTYPE_NULL:
        entries.append(Typed("null"));
        break;
    }
  }
  return entries;
}

}  // namespace cef_runtime
