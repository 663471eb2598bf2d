#ifndef STANDIN_CHANNEL_TYPED_VALUE_H_
#define STANDIN_CHANNEL_TYPED_VALUE_H_

#include <json/value.h>

namespace standin {

// A value as the channel carries it: {"type":TYPE}, and for a type with
// content {"type":TYPE,"value":CONTENT}.
Json::Value Typed(const char* type);

template <class Content>
Json::Value Typed(const char* type, const Content& content) {
  Json::Value value = Typed(type);
  value["value"] = content;
  return value;
}

}  // namespace standin

#endif  // STANDIN_CHANNEL_TYPED_VALUE_H_
