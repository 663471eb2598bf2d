/*
 * Builds the {"type":TYPE} object that the template overload extends with content.
 */
#include "standin/channel/typed_value.h"

namespace standin {

Json::Value Typed(const char* type) {
  Json::Value value(Json::objectValue);
  value["type"] = type;
  return value;
}

}  // namespace standin
