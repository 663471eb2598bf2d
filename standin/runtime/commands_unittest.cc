/*
 * Checks ParseCommand on bad and good lines, and DescribeV8Value on a few values. A table feeds
 * malformed lines, from broken JSON through a bad cmd to wrong fields, and expects false with a
 * message naming the fault. The other tests cover UTF-8 text, the id of a rejected command, the
 * value types of a native call and the defaults of optional fields. Expected messages repeat the
 * parser's wording, so a change of text there must be made here too.
 */
#include "standin/runtime/commands.h"

#include <string>

#include "gtest/gtest.h"

namespace standin {
namespace {

TEST(CommandsTest, NamesWhatIsWrongWithABadLine) {
  const struct {
    const char* name;
    // A std::string rather than a C string, so the "zero byte after" row can give its length: 23
    // bytes of JSON, the zero byte and "x" make 25.
    std::string line;
    std::string error;  // The start of the expected error.
  } kCases[] = {
      {"empty line", "", "not a JSON object"},
      {"not an object", "[1]", "not a JSON object"},
      {"trailing text", R"({"cmd":"exit","code":0} x)", "not a JSON object"},
      // A zero byte or a byte-order mark is text outside the object too.
      {"zero byte after", std::string("{\"cmd\":\"exit\",\"code\":0}\0x", 25),
       "not a JSON object of UTF-8 text: {\"cmd\":\"exit\",\"code\":0}\\x00x"},
      {"byte-order mark", "\xef\xbb\xbf{\"cmd\":\"exit\",\"code\":0}",
       "not a JSON object"},
      // Bytes that are not UTF-8 are refused, shown escaped: the answer is
      // UTF-8 text whatever came in.
      {"not UTF-8 in cmd", "{\"cmd\":\"\xff\xfe\"}",
       "not a JSON object of UTF-8 text: {\"cmd\":\"\\xff\\xfe\"}"},
      {"not UTF-8 in id", "{\"id\":\"\xc3\",\"cmd\":\"exit\",\"code\":0}",
       "not a JSON object of UTF-8 text: {\"id\":\"\\xc3\","},
      {"overlong form", "{\"cmd\":\"\xc0\xafx\"}",
       "not a JSON object of UTF-8 text: {\"cmd\":\"\\xc0\\xafx\"}"},
      {"encoded surrogate", "{\"cmd\":\"\xed\xa0\x80\"}",
       "not a JSON object of UTF-8 text: {\"cmd\":\"\\xed\\xa0\\x80\"}"},
      {"escaped lone surrogate", R"({"id":"\udc00","cmd":"exit","code":0})",
       "not a JSON object of UTF-8 text (an escape of a lone surrogate)"},
      // jsoncpp throws past its depth limit.
      {"deep nesting", "{\"cmd\":" + std::string(100000, '['),
       "not a JSON object"},
      {"no cmd", R"({"id":1})", "missing field \"cmd\""},
      {"cmd not a string", R"({"cmd":1})", "field \"cmd\" must be a string"},
      {"unknown cmd", R"({"cmd":"fly"})", "unknown cmd \"fly\""},
      {"missing field", R"({"cmd":"create_browser"})",
       "missing field \"browser\""},
      {"browser as text", R"({"cmd":"destroy_browser","browser":"1"})",
       "field \"browser\" must be an int"},
      {"fractional browser", R"({"cmd":"create_browser","browser":1.5})",
       "field \"browser\" must be an int"},
      {"browser beyond int", R"({"cmd":"create_browser","browser":4294967296})",
       "field \"browser\" must be an int"},
      {"unknown node", R"({"cmd":"focus","browser":1,"node":"maybe"})",
       "field \"node\" has an unknown value \"maybe\""},
      {"frame not a bool",
       R"({"cmd":"focus","browser":1,"node":"none","frame":1})",
       "field \"frame\" must be a bool"},
      {"args not an array",
       R"({"cmd":"call_native","browser":1,"name":"f","args":{}})",
       "field \"args\" must be an array"},
      {"value without type",
       R"({"cmd":"call_native","browser":1,"name":"f","args":[1]})",
       "field \"args[0]\" must be an object with a string \"type\""},
      {"mistyped payload",
       R"({"cmd":"call_native","browser":1,"name":"f","args":[{"type":"null"},{"type":"int","value":"2"}]})",
       "field \"args[1].value\" must be an int"},
      {"missing payload",
       R"({"cmd":"call_native","browser":1,"name":"f","args":[{"type":"string"}]})",
       "field \"args[0].value\" must be a string"},
      {"unknown value type",
       R"({"cmd":"call_native","browser":1,"name":"f","args":[{"type":"date"}]})",
       "field \"args[0]\" has an unknown type \"date\""},
      {"unknown context",
       R"({"cmd":"call_native","browser":1,"name":"f","args":[],"context":"x"})",
       "field \"context\" has an unknown value \"x\""},
      // Lists hold no undefined values.
      {"undefined in a list",
       R"({"cmd":"send_to_renderer","browser":1,"name":"m","args":[{"type":"undefined"}]})",
       "field \"args[0]\" has an unknown list type \"undefined\""},
      {"unknown navigation type",
       R"({"cmd":"navigate","browser":1,"url":"u","navigation_type":"jump"})",
       "field \"navigation_type\" has an unknown value \"jump\""},
      {"exit without code", R"({"cmd":"exit"})", "missing field \"code\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Fresh for each row: ParseCommand doesn't clear the Command, and fields read before a failure
    // would stay.
    Command command;
    std::string error;
    EXPECT_FALSE(ParseCommand(c.line, command, error));
    // Only the start is compared, so rows can leave out text that follows, such as the quoted
    // line. A message shorter than expected still fails, because substr then returns less than
    // c.error.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
}

TEST(CommandsTest, AcceptsUtf8Text) {
  Command command;
  std::string error;
  EXPECT_TRUE(ParseCommand(
      "{\"id\":\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\","
      "\"cmd\":\"send_to_renderer\",\"browser\":1,\"name\":\"\\ud83d\\ude00\","
      "\"args\":[]}",
      command, error))
      << error;
  // The same text as the bytes sent: c3 a9 is U+00E9, e4 b8 ad is U+4E2D and f0 9f 98 80 is
  // U+1F600.
  EXPECT_EQ(command.id, Json::Value("\u00e9\u4e2d\U0001F600"));
  EXPECT_EQ(command.name.ToString(), "\U0001F600");
}

// An unknown cmd is found only after the id was copied, so 41 survives the failure.
TEST(CommandsTest, KeepsTheIdOfACommandItRejects) {
  Command command;
  std::string error;
  EXPECT_FALSE(ParseCommand(R"({"id":41,"cmd":"fly"})", command, error));
  EXPECT_EQ(command.id, Json::Value(41));
  // Reuses the Command that still holds 41: a line without an id must set it back to null, or an
  // answer would carry the id of an earlier command.
  EXPECT_TRUE(ParseCommand(R"({"cmd":"fail_next_send"})", command, error));
  EXPECT_TRUE(command.id.isNull());
}

TEST(CommandsTest, ReadsEveryValueTypeOfANativeCall) {
  Command command;
  std::string error;
  // ASSERT stops here when parsing fails, as the checks below dereference retval and index the
  // arguments.
  ASSERT_TRUE(ParseCommand(
      R"({"cmd":"call_native","browser":2,"name":"f\u00e9","context":"detached",
          "retval":{"type":"int","value":5},
          "args":[{"type":"undefined"},{"type":"null"},
                  {"type":"bool","value":false},{"type":"int","value":-3},
                  {"type":"double","value":2},{"type":"string","value":"\u4e2d"},
                  {"type":"object"},{"type":"array"},{"type":"function"}]})",
      command, error))
      << error;
  EXPECT_EQ(command.type, CommandType::kCallNative);
  EXPECT_EQ(command.browser, 2);
  EXPECT_EQ(command.name.ToString16(), u"f\u00e9");
  EXPECT_EQ(command.context, CallContext::kDetached);
  ASSERT_TRUE(command.retval);
  EXPECT_EQ(command.retval->GetIntValue(), 5);
  // Size first: the lines below index up to 8.
  ASSERT_EQ(command.arguments.size(), 9u);
  EXPECT_TRUE(command.arguments[0]->IsUndefined());
  EXPECT_TRUE(command.arguments[1]->IsNull());
  EXPECT_TRUE(command.arguments[2]->IsBool());
  EXPECT_EQ(command.arguments[3]->GetIntValue(), -3);
  // JSON 2 has no fraction, yet the type "double" must win: the value is a double and not an int.
  EXPECT_TRUE(command.arguments[4]->IsDouble());
  EXPECT_FALSE(command.arguments[4]->IsInt());
  EXPECT_EQ(command.arguments[4]->GetDoubleValue(), 2.0);
  EXPECT_EQ(command.arguments[5]->GetStringValue().ToString16(), u"\u4e2d");
  EXPECT_TRUE(command.arguments[6]->IsObject());
  EXPECT_TRUE(command.arguments[7]->IsArray());
  EXPECT_TRUE(command.arguments[8]->IsFunction());
}

// One Command serves all three lines, and ParseCommand doesn't reset it. The defaults can still be
// checked because the focus line leaves context and retval alone, and neither of the first two
// lines touches redirect.
TEST(CommandsTest, OptionalFieldsHaveTheirDefaults) {
  Command command;
  std::string error;
  ASSERT_TRUE(ParseCommand(R"({"cmd":"focus","browser":1,"node":"none"})",
                           command, error));
  EXPECT_EQ(command.node, FocusNode::kNone);
  EXPECT_TRUE(command.frame);
  ASSERT_TRUE(
      ParseCommand(R"({"cmd":"call_native","browser":1,"name":"f","args":[]})",
                   command, error));
  EXPECT_EQ(command.context, CallContext::kBrowser);
  EXPECT_FALSE(command.retval);
  ASSERT_TRUE(ParseCommand(
      R"({"cmd":"navigate","browser":1,"url":"x","navigation_type":"reload"})",
      command, error));
  EXPECT_EQ(command.navigation_type, NAVIGATION_RELOAD);
  EXPECT_FALSE(command.redirect);
}

// A null reference counts as undefined, and a double of 4 must stay "double" though it equals an
// int.
TEST(CommandsTest, DescribesValuesByType) {
  EXPECT_EQ(DescribeV8Value(nullptr)["type"], "undefined");
  EXPECT_EQ(DescribeV8Value(CefV8Value::CreateInt(4))["type"], "int");
  EXPECT_EQ(DescribeV8Value(CefV8Value::CreateDouble(4))["type"], "double");
  // A lone surrogate leaves as U+FFFD.
  EXPECT_EQ(DescribeV8Value(
                CefV8Value::CreateString(std::u16string(1, 0xD800)))["value"],
            "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace standin
