#ifndef HOST_TESTING_PARSE_JSON_H_
#define HOST_TESTING_PARSE_JSON_H_

#include <memory>
#include <string>

#include <json/reader.h>

#include "gtest/gtest.h"

namespace host {

// TEXT parsed as JSON; a parse failure fails the calling test.
inline Json::Value ParseJson(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  EXPECT_TRUE(
      reader->parse(text.data(), text.data() + text.size(), &value, &errors))
      << text << ": " << errors;
  return value;
}

}  // namespace host

#endif  // HOST_TESTING_PARSE_JSON_H_
