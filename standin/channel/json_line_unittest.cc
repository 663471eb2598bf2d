#include "standin/channel/json_line.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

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

// The channel's writer is its own, for speed on long texts: every line must
// be the one jsoncpp writes.
TEST(JsonLineTest, WritesWhatJsoncppWrites) {
  std::string every_control;
  for (char c = 1; c < 0x20; ++c)
    every_control += c;
  Json::Value nested(Json::objectValue);
  nested["b"]["c"].append(Json::Value(Json::arrayValue));
  nested["b"]["c"].append(Json::Value(Json::objectValue));
  nested["a\"\\\n"] = "x";
  nested[std::string("z\0y", 3)] = std::string("\0", 1);
  const Json::Value kValues[] = {
      Json::Value(),
      true,
      false,
      0,
      -7,
      std::numeric_limits<Json::Int64>::min(),
      std::numeric_limits<Json::UInt64>::max(),
      1.5,
      0.1,
      -0.0,
      1e300,
      1e-7,
      2147483648.0,
      std::nan(""),
      std::numeric_limits<double>::infinity(),
      "",
      "plain / text",
      "\"quoted\" \\ back\x7f",
      every_control,
      "caf\u00e9 \u4e2d \U0001F600",
      "\xff\xc0 bytes that are not UTF-8",
      // Escapes at every place in and across eight-byte words.
      "0123456\"89abcdef\\123456789abc\x01\x1f\tdefghijklmnopqrstuvw\"",
      Json::Value(Json::arrayValue),
      Json::Value(Json::objectValue),
      nested,
  };
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  for (const Json::Value& value : kValues) {
    Json::Value object(Json::objectValue);
    object["value"] = value;
    object["list"].append(value);
    object["list"].append(value);
    EXPECT_EQ(Json::writeString(builder, object), CompactJson(object));
  }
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

// Long strings are read past jsoncpp: what comes out, and every error, must
// be what jsoncpp makes of the line.
TEST(JsonLineTest, ReadsLongStringsAsJsoncppDoes) {
  const std::string text(5000, 'f');
  const std::string q = "\"" + text + "\"";
  const std::string kLines[] = {
      "{\"a\":" + q + "}",
      "{\"args\":[{\"type\":\"string\",\"value\":" + q + "},{\"value\":" + q +
          ",\"b\":[" + q + " , " + q + "]}],\"n\":1}",
      // A long member name, and one string with an escape.
      "{" + q + ":1,\"b\":\"" + text + "\\n" + text + "\"}",
      // A comment, whose quotes begin no string.
      "{\"a\":/* \" */" + q + ",\"b\":" + q + "}",
      "{\"a\":1 /* \" */, \"b\":[" + text + "], \"c\":" + q + "}",
      // Errors after, between and inside long strings.
      "{\"a\":" + q + " \"b\":1}",
      "{\"a\":[" + q + "," + q + "}",
      "{\"a\":" + q + "} x",
      "{\"a\":\"" + text,
      "{\"a\":\"" + text + "\\",
  };
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line.substr(0, 40) + "..." + line.substr(line.size() - 20));
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["skipBom"] = false;
    Json::Value expected;
    std::string errors;
    const bool parsed =
        std::unique_ptr<Json::CharReader>(builder.newCharReader())
            ->parse(line.data(), line.data() + line.size(), &expected, &errors);
    Json::Value read;
    std::string error;
    EXPECT_EQ(parsed, ParseJsonLine(line, read, error));
    if (parsed) {
      EXPECT_EQ(expected, read);
    } else {
      EXPECT_EQ("not a JSON object: " + errors, error);
    }
  }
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
      {"a zero byte after a run of ASCII",
       std::string("{\"abcdefghijklmnop\":\"\0\"}", 24),
       "not a JSON object of UTF-8 text: {\"abcdefghijklmnop\":\"\\x00\"}"},
      {"a zero byte", std::string("{\"a\":\"x\0\xE4\xB8\"}", 12),
       "not a JSON object of UTF-8 text: {\"a\":\"x\\x00\\xe4\\xb8\"}"},
      {"an escaped lone surrogate", R"({"a":"\udc00"})",
       "not a JSON object of UTF-8 text (an escape of a lone surrogate)"},
      {"an escaped lone surrogate in a name", R"({"b":[{"\udc00":1}]})",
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
