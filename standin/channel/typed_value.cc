#include "standin/channel/typed_value.h"

namespace cef_channel {

Json::Value Typed(const char* type) {
  Json::Value value(Json::objectValue);
  value["type"] = type;
  return value;
}

}  // namespace cef_channel
