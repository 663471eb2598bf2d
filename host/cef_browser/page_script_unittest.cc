#include "host/cef_browser/page_script.h"

#include <gtest/gtest.h>

namespace cef_browser {
namespace {

constexpr char kMarker[] = "\x01render-script ";

TEST(PageScriptTest, ReportsAreReadBack) {
  struct {
    const char* name;
    std::string text;
    bool parsed;
    int64_t id;
    bool threw;
    const char* type;
    const char* exception;
  } cases[] = {
      {"a result", std::string(kMarker) + "7 {\"result\":{\"type\":\"int\",\"value\":3}}",
       true, 7, false, "int", ""},
      {"an exception", std::string(kMarker) + "12 {\"exception\":\"Uncaught Error: x\"}",
       true, 12, true, nullptr, "Uncaught Error: x"},
      {"escaped text arrives decoded",
       std::string(kMarker) + "1 {\"exception\":\"\\u00e9\\ud83d\\ude00\"}", true, 1,
       true, nullptr, "\xc3\xa9\xf0\x9f\x98\x80"},
      {"a page's own console message", "hello", false, 0, false, nullptr, ""},
      {"no id", std::string(kMarker) + " {}", false, 0, false, nullptr, ""},
      {"no JSON", std::string(kMarker) + "3 {", false, 0, false, nullptr, ""},
      {"neither result nor exception", std::string(kMarker) + "3 {}", false, 0,
       false, nullptr, ""},
      {"a result without a type",
       std::string(kMarker) + "3 {\"result\":{\"value\":1}}", false, 0, false,
       nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptOutcome outcome;
    ASSERT_EQ(ParseScriptOutcome(c.text, &outcome), c.parsed);
    if (!c.parsed)
      continue;
    EXPECT_EQ(outcome.id, c.id);
    EXPECT_EQ(outcome.threw, c.threw);
    EXPECT_EQ(outcome.exception, c.exception);
    if (c.type) {
      EXPECT_EQ(outcome.result["type"], c.type);
    }
  }
}

TEST(PageScriptTest, CodeTravelsAsAnAsciiStringLiteral) {
  // Quotes, a line break, a line separator and a non-ASCII letter: the
  // wrapper stays one ASCII script that evaluates exactly this text.
  const std::string code = "'a\"b'\n+ '\xe2\x80\xa8\xc3\xa9'";
  const std::string script = WrapPageScript(5, code);
  for (char c : script)
    ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << script;
  EXPECT_NE(script.find(R"((0, eval)("'a\"b'\n+ '\u2028\u00e9'"))"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find(R"("\u0001render-script 5 ")"), std::string::npos)
      << script;
}

}  // namespace
}  // namespace cef_browser
