/*
 * Checks the JSON conversions of script values in both directions. The first test parses a whole
 * command, so its arguments have passed ParseCommand before V8ValuesFromJson sees them; the second
 * describes values made directly.
 */
#include "standin/runtime/v8_value_json.h"

#include <string>

#include "gtest/gtest.h"
#include "standin/channel/protocol.h"

namespace standin {
namespace {

TEST(V8ValueJsonTest, EveryTypedValueBecomesItsScriptValue) {
  Command command;
  std::string error;
  ASSERT_TRUE(ParseCommand(
      R"({"cmd":"call_native","browser":2,"name":"f",
          "args":[{"type":"undefined"},{"type":"null"},
                  {"type":"bool","value":false},{"type":"int","value":-3},
                  {"type":"double","value":2},{"type":"string","value":"\u4e2d"},
                  {"type":"object"},{"type":"array"},{"type":"function"}]})",
      command, error))
      << error;
  const CefV8ValueList values = V8ValuesFromJson(command.args);
  // Stops the test on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(values.size(), 9u);
  EXPECT_TRUE(values[0]->IsUndefined());
  EXPECT_TRUE(values[1]->IsNull());
  // GetBoolValue is false for other kinds too, so this check is what proves the kind.
  EXPECT_TRUE(values[2]->IsBool());
  EXPECT_FALSE(values[2]->GetBoolValue());
  EXPECT_EQ(values[3]->GetIntValue(), -3);
  EXPECT_TRUE(values[4]->IsDouble());
  // An int would pass IsDouble as well; this shows that the declared type decides, although 2 is
  // written without a fraction.
  EXPECT_FALSE(values[4]->IsInt());
  EXPECT_EQ(values[4]->GetDoubleValue(), 2.0);
  EXPECT_EQ(values[5]->GetStringValue().ToString16(), u"\u4e2d");
  EXPECT_TRUE(values[6]->IsObject());
  EXPECT_TRUE(values[7]->IsArray());
  EXPECT_TRUE(values[8]->IsFunction());
  // And back, for the kinds that keep their content (2 comes back as 2.0).
  for (int i : {0, 1, 2, 3, 5})
    EXPECT_EQ(DescribeV8Value(values[i]), command.args[i]);
}

TEST(V8ValueJsonTest, DescribesValuesByType) {
  EXPECT_EQ(DescribeV8Value(nullptr)["type"], "undefined");
  EXPECT_EQ(DescribeV8Value(CefV8Value::CreateInt(4))["type"], "int");
  // The same number as above, told apart only by how it was created.
  EXPECT_EQ(DescribeV8Value(CefV8Value::CreateDouble(4))["type"], "double");
  // A lone surrogate leaves as U+FFFD.
  EXPECT_EQ(DescribeV8Value(
                CefV8Value::CreateString(std::u16string(1, 0xD800)))["value"],
            "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace standin
