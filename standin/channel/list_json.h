#ifndef STANDIN_CHANNEL_LIST_JSON_H_
#define STANDIN_CHANNEL_LIST_JSON_H_

#include <string>

#include <json/value.h>

#include "include/cef_values.h"

// A CefListValue (a process message's arguments) on the channel: an array of
// typed values, one an entry:
//   null       {"type":"null"}
//   bool       {"type":"bool","value":true}
//   int        {"type":"int","value":-3}
//   double     {"type":"double","value":1.5}
//   string     {"type":"string","value":"text"} (UTF-8)
//   binary     {"type":"binary"}      (reported only: no content)
//   dictionary {"type":"dictionary"}  (reported only)
//   list       {"type":"list"}        (reported only)
//   invalid    {"type":"invalid"}     (reported only)
// Lists read from the channel hold the first five types only.

namespace standin {

// Every entry of |list| (none for null).
Json::Value ListToJson(CefRefPtr<CefListValue> list);

// Sets entries 0, 1, ... of |list| to |entries|, typed list entries as
// ParseCommand checks them; false, with |error| naming the entry as
// "args[N]", when the list refuses one.
bool SetListEntriesFromJson(CefListValue& list,
                            const Json::Value& entries,
                            std::string& error);

}  // namespace standin

#endif  // STANDIN_CHANNEL_LIST_JSON_H_
