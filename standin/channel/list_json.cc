/*
 * Converts between a CEF list and a JSON array of typed values, entry by entry and in order.
 * Writing picks the form from the entry's CEF type, and reading picks the setter from the "type"
 * string. Types without a setter here are written as a type alone, so such an entry cannot be read
 * back.
 */
#include "standin/channel/list_json.h"

#include "standin/channel/typed_value.h"

namespace standin {

namespace {

// Expects content already checked against its type, since jsoncpp's conversions such as asInt
// throw on a value they cannot convert. An unknown type gives false, just as a refusing setter
// does.
bool SetListEntry(CefListValue& list, int index, const Json::Value& entry) {
  const std::string type = entry["type"].asString();
  const Json::Value& content = entry["value"];
  if (type == "null")
    return list.SetNull(index);
  if (type == "bool")
    return list.SetBool(index, content.asBool());
  if (type == "int")
    return list.SetInt(index, content.asInt());
  if (type == "double")
    return list.SetDouble(index, content.asDouble());
  return type == "string" && list.SetString(index, content.asString());
}

// Entry |index| of |list| as a typed value.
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

}  // namespace

Json::Value ListToJson(CefRefPtr<CefListValue> list) {
  Json::Value entries(Json::arrayValue);
  // A null list becomes an empty array, not a JSON null.
  const int size = list ? static_cast<int>(list->GetSize()) : 0;
  for (int i = 0; i < size; ++i)
    entries.append(ListEntryToJson(*list, i));
  return entries;
}

bool SetListEntriesFromJson(CefListValue& list,
                            const Json::Value& entries,
                            std::string& error) {
  for (Json::ArrayIndex i = 0; i < entries.size(); ++i) {
    // Entries set before the refused one stay in the list.
    if (!SetListEntry(list, static_cast<int>(i), entries[i])) {
      error =
          "field \"args[" + std::to_string(i) + "]\" was refused by the list";
      return false;
    }
  }
  return true;
}

}  // namespace standin
