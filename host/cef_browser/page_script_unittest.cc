/*
 * Checks both ends of the text protocol for running script in a page: WrapPageScript builds the
 * script to send, and ParseScriptOutcome reads back the console message it reports with. A report
 * is a marker, an id, a space, a kind and, for most kinds, another space and text. The first test
 * feeds handwritten reports to the parser. The second looks for expected pieces in the wrapped
 * script's text and never runs it.
 */
#include "host/cef_browser/page_script.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// The trailing space belongs to the marker, so the id starts right behind it. The "no id" case
// adds a second space there, which leaves the id empty.
constexpr char kMarker[] = "\x01render-script ";

TEST(PageScriptTest, ReportsAreReadBack) {
  const std::string m = std::string(kMarker) + "0f3a ";
  Json::Value int_3(Json::objectValue);
  int_3["type"] = "int";
  int_3["value"] = 3;
  Json::Value text(Json::objectValue);
  text["type"] = "string";
  // The literal is split because a hex escape takes in each hex digit that follows: written in one
  // piece, the "c" would become part of "\xbd".
  text["value"] =
      "a b\xef\xbf\xbd"
      "c";
  Json::Value empty_text(Json::objectValue);
  empty_text["type"] = "string";
  empty_text["value"] = "";
  Json::Value yes(Json::objectValue);
  yes["type"] = "bool";
  yes["value"] = true;
  Json::Value half(Json::objectValue);
  half["type"] = "double";
  half["value"] = 0.5;
  Json::Value infinite(Json::objectValue);
  infinite["type"] = "double";
  // JSON has no infinity, so the type stays "double" and the value is null.
  infinite["value"] = Json::Value();
  Json::Value object(Json::objectValue);
  object["type"] = "object";
  const struct {
    const char* name;
    std::string text;
    bool parsed;
    Json::Value result;  // Null: the outcome is an exception.
    const char* exception;
  } kCases[] = {
      {"an int", m + "int 3", true, int_3, ""},
      // CefString's conversion has put U+FFFD in place of an unpaired
      // surrogate.
      {"a text, spaces and all",
       m + "string a b\xef\xbf\xbd"
           "c",
       true, text, ""},
      {"an empty text", m + "string ", true, empty_text, ""},
      {"a bool", m + "bool true", true, yes, ""},
      {"a double", m + "double 0.5", true, half, ""},
      {"no finite number", m + "double Infinity", true, infinite, ""},
      {"a kind alone", m + "object", true, object, ""},
      {"an exception", m + "exception Uncaught Error: x", true, Json::Value(),
       "Uncaught Error: x"},
      {"a page's own console message", "hello", false, Json::Value(), ""},
      {"no id", std::string(kMarker) + " int 3", false, Json::Value(), ""},
      {"an int out of range", m + "int 2147483648", false, Json::Value(), ""},
      {"an int with more", m + "int 3x", false, Json::Value(), ""},
      {"a bool that is neither", m + "bool yes", false, Json::Value(), ""},
      {"a kind alone with text", m + "object x", false, Json::Value(), ""},
      {"a text without its space", m + "string", false, Json::Value(), ""},
      {"an unknown kind", m + "set 1", false, Json::Value(), ""},
  };
  // The numeric rejects are exact: 2147483648 is one more than a 32-bit int holds, and "3x" starts
  // with a valid number but has text left over.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScriptOutcome outcome;
    ASSERT_EQ(ParseScriptOutcome(c.text, &outcome), c.parsed);
    if (!c.parsed)
      continue;
    EXPECT_EQ(outcome.id, "0f3a");
    // One column serves two checks: a null result in the table means the script threw, and the
    // outcome's own result must then be null too.
    EXPECT_EQ(outcome.threw, c.result.isNull());
    EXPECT_EQ(outcome.exception, c.exception);
    EXPECT_EQ(outcome.result, c.result);
  }
}

TEST(PageScriptTest, CodeTravelsAsAnAsciiStringLiteral) {
  // Quotes, a line break, a line separator and a non-ASCII letter: the
  // wrapper stays one ASCII script that evaluates exactly this text.
  const std::string code = "'a\"b'\n+ '\xe2\x80\xa8\xc3\xa9'";
  const std::string script = WrapPageScript("5e", code);
  // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
  // less than 0x80.
  for (char c : script)
    ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << script;
  EXPECT_NE(script.find(R"((0, eval)("'a\"b'\n+ '\u2028\u00e9'"))"),
            std::string::npos)
      << script;
  // The same marker as kMarker, with its control byte escaped, then the id and a space.
  EXPECT_NE(script.find(R"("\u0001render-script 5e ")"), std::string::npos)
      << script;
}

}  // namespace
}  // namespace host
