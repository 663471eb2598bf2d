#include "standin/channel/list_json.h"

#include "standin/channel/typed_value.h"

namespace standin {

namespace {

// The content of |value| when it passes |is_type|; null, with |error| set,
// otherwise.
const Json::Value* Content(const Json::Value& value,
                           bool (Json::Value::*is_type)() const,
                           const std::string& where,
                           const char* what,
                           std::string& error) {
  const Json::Value& content = value["value"];
  if ((content.*is_type)())
    return &content;
  error = "field \"" + where + ".value\" must be " + what;
  return nullptr;
}

}  // namespace

Json::Value ListEntryToJson(CefListValue& list, int index) {
  switch (list.GetType(index)) {
    case VTYPE_NULL:
      return Typed("null");
    case VTYPE_BOOL:
      return Typed("bool", list.GetBool(index));
    case VTYPE_INT:
      return Typed("int", list.GetInt(index));
    case VTYPE_DOUBLE:
      return Typed("double", list.GetDouble(index));
    case VTYPE_STRING:
      return Typed("string", list.GetString(index).ToString());
    case VTYPE_BINARY:
      return Typed("binary");
    case VTYPE_DICTIONARY:
      return Typed("dictionary");
    case VTYPE_LIST:
      return Typed("list");
    case VTYPE_INVALID:
      break;
  }
  return Typed("invalid");
}

Json::Value ListToJson(CefRefPtr<CefListValue> list) {
  Json::Value entries(Json::arrayValue);
  const int size = list ? static_cast<int>(list->GetSize()) : 0;
  for (int i = 0; i < size; ++i)
    entries.append(ListEntryToJson(*list, i));
  return entries;
}

bool SetListEntryFromJson(CefListValue& list,
                          int index,
                          const Json::Value& value,
                          const std::string& where,
                          std::string& error) {
  if (!value.isObject() || !value["type"].isString()) {
    error = "field \"" + where + "\" must be an object with a string \"type\"";
    return false;
  }
  const std::string type = value["type"].asString();
  const Json::Value* content = nullptr;
  bool set = false;
  if (type == "null") {
    set = list.SetNull(index);
  } else if (type == "bool") {
    content = Content(value, &Json::Value::isBool, where, "a bool", error);
    set = content && list.SetBool(index, content->asBool());
  } else if (type == "int") {
    content = Content(value, &Json::Value::isInt, where, "an int", error);
    set = content && list.SetInt(index, content->asInt());
  } else if (type == "double") {
    content = Content(value, &Json::Value::isDouble, where, "a number", error);
    set = content && list.SetDouble(index, content->asDouble());
  } else if (type == "string") {
    content = Content(value, &Json::Value::isString, where, "a string", error);
    set = content && list.SetString(index, content->asString());
  } else {
    error = "field \"" + where + "\" has an unknown list type \"" + type + "\"";
    return false;
  }
  if (!set && error.empty())
    error = "field \"" + where + "\" was refused by the list";
  return set;
}

}  // namespace standin
