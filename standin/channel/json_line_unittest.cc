#include "standin/channel/json_line.h"

#include <string>

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(JsonLineTest, WritesOneCompactLineOfUtf8) {
  Json::Value value(Json::objectValue);
  value["text"] = "caf\u00e9 \U0001F600";
  value["list"].append(1);
  EXPECT_EQ("{\"list\":[1],\"text\":\"caf\u00e9 \U0001F600\"}\n",
            JsonLine(value));
  EXPECT_EQ(JsonLine(value), CompactJson(value) + "\n");
}

TEST(JsonLineTest, ReadsBackWhatItWrites) {
  Json::Value value(Json::objectValue);
  value["id"] = 7;
  value["text"] = "\u4e2d\n\"";
  // Any text a page may send, U+0000 included, which travels escaped.
  value["zero"] = std::string("a\0b", 3);
  std::string line = JsonLine(value);
  EXPECT_NE(std::string::npos, line.find("\"a\\u0000b\"")) << line;
  line.pop_back();
  Json::Value read;
  std::string error;
  ASSERT_TRUE(ParseJsonLine(line, read, error)) << error;
  EXPECT_EQ(value, read);
}

TEST(JsonLineTest, RefusesWhatIsNotOneObjectOfUtf8Text) {
  const struct {
    const char* name;
    std::string line;
    std::string error;  // The start of the expected error.
  } kCases[] = {
      {"not an object", "[1]", "not a JSON object"},
      {"two objects", "{} {}", "not a JSON object"},
      {"a stray continuation byte", "{\"a\":\"\x80\"}",
       "not a JSON object of UTF-8 text: {\"a\":\"\\x80\"}"},
      {"a zero byte", std::string("{\"a\":\"x\0\xE4\xB8\"}", 12),
       "not a JSON object of UTF-8 text: {\"a\":\"x\\x00\\xe4\\xb8\"}"},
      {"an escaped lone surrogate", R"({"a":"\udc00"})",
       "not a JSON object of UTF-8 text (an escape of a lone surrogate)"},
      // Deeper than jsoncpp's limit, which throws: an error, not an escape.
      {"nesting too deep",
       "{\"a\":" + std::string(2000, '[') + std::string(2000, ']') + "}",
       "not a JSON object"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Json::Value read;
    std::string error;
    EXPECT_FALSE(ParseJsonLine(c.line, read, error));
    EXPECT_EQ(c.error, error.substr(0, c.error.size())) << error;
  }
}

}  // namespace
}  // namespace standin
