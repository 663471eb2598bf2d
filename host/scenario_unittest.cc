/*
 * Checks how scenario text is parsed into steps and how channel values are printed, without
 * running a process. The tests hand text to ParseScenario, which fills a vector of steps or an
 * error string, and then compare fields of those steps or a part of the error. Order inside a
 * scenario matters: a step can depend on what earlier lines started or created, and an expect line
 * can mark the step before it. Expected commands are written as JSON text and parsed before the
 * comparison, so their layout and member order do not count.
 */
#include "host/scenario.h"

#include <string>
#include <vector>

#include <json/writer.h>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "host/testing/parse_json.h"

namespace host {
namespace {

using ::testing::HasSubstr;

constexpr char kPrelude[] = "start renderer\ncreate browser 4\n";

// Appends one line at a time to the prelude and compares the whole command object, so an extra or
// missing member fails as well. For instance, a call without context= or retval= must produce
// neither member, and screenshot must leave its path out of the command.
TEST(ScenarioTest, StepsBecomeCommands) {
  const struct {
    const char* line;
    const char* command;
  } kCases[] = {
      {"script  1 + \"a b\" ",
       R"({"cmd":"run_script","browser":4,"code":"1 + \"a b\""})"},
      // The code is the rest of the line as written: quotes need not pair.
      {"script \"a\".length + '\"'",
       R"({"cmd":"run_script","browser":4,"code":"\"a\".length + '\"'"})"},
      {"script x = \"a\\\"  b\"",
       R"({"cmd":"run_script","browser":4,"code":"x = \"a\\\"  b\""})"},
      {"focus editable", R"({"cmd":"focus","browser":4,"node":"editable",
                             "frame":true})"},
      // Hyphens in the step, underscores on the channel.
      {"focus non-editable no-frame",
       R"({"cmd":"focus","browser":4,"node":"non_editable","frame":false})"},
      // Every value form; quoted text keeps its blanks and escapes.
      {R"(call f "a \"b\" c" -3 1.5 2e3 true false null undefined object)"
       " array function",
       R"({"cmd":"call_native","browser":4,"name":"f","args":[
           {"type":"string","value":"a \"b\" c"},{"type":"int","value":-3},
           {"type":"double","value":1.5},{"type":"double","value":2000.0},
           {"type":"bool","value":true},{"type":"bool","value":false},
           {"type":"null"},{"type":"undefined"},{"type":"object"},
           {"type":"array"},{"type":"function"}]})"},
      // Past the int range a number is a double.
      {"call f 2147483648",
       R"({"cmd":"call_native","browser":4,"name":"f","args":[
           {"type":"double","value":2147483648.0}]})"},
      {"call toGrabOrders context=detached retval=\"x y\"",
       R"({"cmd":"call_native","browser":4,"name":"toGrabOrders","args":[],
           "context":"detached","retval":{"type":"string","value":"x y"}})"},
      {"navigate http://a/b", R"({"cmd":"navigate","browser":4,
           "url":"http://a/b","navigation_type":"other","redirect":false})"},
      {"navigate http://a form-resubmitted redirect",
       R"({"cmd":"navigate","browser":4,"url":"http://a",
           "navigation_type":"form_resubmitted","redirect":true})"},
      {"message Hello \"x\" 2 null",
       R"({"cmd":"send_to_renderer","browser":4,"name":"Hello","args":[
           {"type":"string","value":"x"},{"type":"int","value":2},
           {"type":"null"}]})"},
      {"fail-next-send", R"({"cmd":"fail_next_send"})"},
      {"extensions", R"({"cmd":"list_extensions"})"},
      // Without a number: the next one; later steps act on it.
      {"create browser", R"({"cmd":"create_browser","browser":5})"},
      {"destroy browser", R"({"cmd":"destroy_browser","browser":4})"},
      {"destroy browser 9", R"({"cmd":"destroy_browser","browser":9})"},
      // A page, numbered or not; the URL is the rest of the line.
      {"create browser 7 data:text/html,<p class=\"a b\">x</p>",
       R"({"cmd":"create_browser","browser":7,
           "url":"data:text/html,<p class=\"a b\">x</p>"})"},
      {"create browser pages/a b.html",
       R"({"cmd":"create_browser","browser":5,"url":"pages/a b.html"})"},
      {"screenshot out/page one.png", R"({"cmd":"screenshot","browser":4})"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.line);
    std::vector<Step> steps;
    std::string error;
    // The parse is asserted, not just expected, because the checks below index into steps. On
    // failure the parser's own message is printed next to the traced line.
    ASSERT_TRUE(
        ParseScenario(kPrelude + std::string(test.line), &steps, &error))
        << error;
    // Exactly one step may come from the tested line. The fatal check also keeps steps[2] within
    // bounds.
    ASSERT_EQ(3u, steps.size());
    EXPECT_EQ(Step::Kind::kCommand, steps[2].kind);
    // Line numbers start at 1: the prelude ends with its second newline, so the tested line is the
    // third.
    EXPECT_EQ(3, steps[2].line);
    EXPECT_EQ(ParseJson(test.command), steps[2].command);
  }
}

// Walks through one long scenario that runs three processes in turn, so the indexes below count
// steps, not lines: blank lines and comments yield none. Adding a line in the middle shifts every
// later index.
TEST(ScenarioTest, ProcessStepsExpectationsAndComments) {
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(
      ParseScenario("# a comment\n"
                    "\n"
                    "start\n"
                    "expect exit -1\n"
                    "   # indented comment\n"
                    "start gpu-process --lang=en\n"
                    "exit 2\r\n"
                    "expect exit 2\n"
                    "write Tallowbrook/_db_cef_data.dat {\"auth\": \"a b\"}\n"
                    "start renderer\n"
                    "create browser\n"
                    "call getToken\n"
                    "expect result \"t\"\n"
                    "message Bad\n"
                    "expect error unknown browser\n"
                    "expect message FocusedNodeChanged true\n"
                    "serve 48123 origins/app\n",
                    &steps, &error))
      << error;
  // 17 lines go in, and the two comments and the blank line give no step, which leaves 14.
  ASSERT_EQ(14u, steps.size());

  EXPECT_EQ(Step::Kind::kStart, steps[0].kind);
  EXPECT_EQ(3, steps[0].line);
  EXPECT_EQ("", steps[0].process_type);
  EXPECT_TRUE(steps[0].arguments.empty());
  // No exit step comes before this check: after a start without a type, expect exit may follow at
  // once and the next start is accepted. After start renderer, a second start is refused until the
  // process has been told to exit.
  EXPECT_EQ(Step::Check::kExit, steps[1].check);
  EXPECT_EQ(-1, steps[1].code);

  EXPECT_EQ("gpu-process", steps[2].process_type);
  // The process type is turned into a --type= switch placed ahead of the arguments written on the
  // line.
  EXPECT_EQ((std::vector<std::string>{"--type=gpu-process", "--lang=en"}),
            steps[2].arguments);
  EXPECT_EQ(Step::Kind::kExit, steps[3].kind);
  EXPECT_EQ(2, steps[3].code);
  // The scenario line ends in a carriage return and a newline; neither may remain in the text, nor
  // disturb the parsing of the code.
  EXPECT_EQ("exit 2", steps[3].text);

  EXPECT_EQ(Step::Kind::kWrite, steps[5].kind);
  EXPECT_EQ("Tallowbrook/_db_cef_data.dat", steps[5].path);
  // The contents are the rest of the line, so the blank after the colon and the one inside the
  // quotes both survive.
  EXPECT_EQ("{\"auth\": \"a b\"}", steps[5].contents);
  EXPECT_TRUE(steps[5].secret);

  // A secret lookup and the check of its result are kept out of the output.
  EXPECT_TRUE(steps[8].secret);
  // The expect line names no secret itself; it takes the flag from the call it checks, since its
  // expected value would give the token away just as the answer does.
  EXPECT_TRUE(steps[9].secret);
  EXPECT_EQ(Step::Check::kResult, steps[9].check);
  EXPECT_EQ(ParseJson(R"({"type":"string","value":"t"})"), steps[9].expected);

  // An expected error answer is no failure of the step it checks.
  EXPECT_TRUE(steps[10].error_expected);
  // The flag is set on an earlier step once the expect error line is read. A call followed by
  // expect result must not receive it.
  EXPECT_FALSE(steps[8].error_expected);
  EXPECT_EQ("unknown browser", steps[11].expected_text);
  // An expected message has the same typed arguments as a command, so the bare word true becomes a
  // bool value, not text.
  EXPECT_EQ(ParseJson(R"({"name":"FocusedNodeChanged",
                      "args":[{"type":"bool","value":true}]})"),
            steps[12].expected);
  // This step reuses general fields: code holds the port and path the folder. It is also accepted
  // while a renderer is running.
  EXPECT_EQ(Step::Kind::kServe, steps[13].kind);
  EXPECT_EQ(48123, steps[13].code);
  EXPECT_EQ("origins/app", steps[13].path);
}

TEST(ScenarioTest, WritesStayInTheFolder) {
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(
      ParseScenario("write ./a/../b//c.txt x\nwrite a.. y\n", &steps, &error))
      << error;
  // The path is checked but not normalized: the step holds it exactly as written.
  EXPECT_EQ("./a/../b//c.txt", steps[0].path);
  // Only a component that is exactly two dots climbs; a name that merely ends in them is an
  // ordinary file.
  EXPECT_EQ("a..", steps[1].path);
}

// Uses unpaired quotes and double blanks in each step that takes free text. Splitting such a line
// into quoted words would reject it or collapse the blanks, so the parser has to take the rest of
// the line instead.
TEST(ScenarioTest, FreeTextIsKeptAsWritten) {
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(
      ParseScenario("write  a/b.txt  say \"hi  \n"
                    "start renderer\n"
                    "create browser\n"
                    "script throw '\"'\n"
                    "expect exception  Uncaught \"x  y\n"
                    "message M\n"
                    "expect error  \"odd\n"
                    "wait-for reports.length === 2 && x === 'a  b'\n",
                    &steps, &error))
      << error;
  ASSERT_EQ(8u, steps.size());
  // wait-for has no command of its own: it is a run_script whose step is also marked for
  // repetition. That mark is all that sets it apart from script, hence the opposite check on
  // steps[3].
  EXPECT_EQ("reports.length === 2 && x === 'a  b'",
            steps[7].command["code"].asString());
  EXPECT_EQ("run_script", steps[7].command["cmd"].asString());
  EXPECT_TRUE(steps[7].repeat_until_true);
  EXPECT_FALSE(steps[3].repeat_until_true);
  EXPECT_EQ("a/b.txt", steps[0].path);
  // Blanks around the text are dropped, here two on each side, while the lone quote stays.
  EXPECT_EQ("say \"hi", steps[0].contents);
  EXPECT_EQ("throw '\"'", steps[3].command["code"].asString());
  // The two blanks before the text go, but the two between x and y are part of it.
  EXPECT_EQ("Uncaught \"x  y", steps[4].expected_text);
  EXPECT_EQ("\"odd", steps[6].expected_text);
}

// Each scenario fails on its last line, and the expected text starts with that line's number.
// Wrong order is caught as well as wrong syntax: the parser keeps track of the running process and
// the current browser, so a script after exit 0 fails while parsing, before any step could run.
TEST(ScenarioTest, ErrorsNameTheLine) {
  const struct {
    const char* scenario;
    const char* error;
  } kCases[] = {
      {"start renderer\nfly away", "2: unknown step 'fly'"},
      {"create browser", "1: no process is running: start one first"},
      {"start renderer\nstart renderer", "2: a process is running already"},
      {"start renderer\nscript 1", "2: no browser: create browser first"},
      {"start renderer\nexit 0\nscript 1", "3: no process is running"},
      {"start renderer\nexit", "2: exit needs one code"},
      {"start renderer\nexit three", "2: not an integer: three"},
      {"start renderer\ncreate browser\nscript", "3: script needs code"},
      {"start renderer\ncreate browser\nwait-for", "3: wait-for needs code"},
      {"start renderer\nwait-for 1", "2: no browser: create browser first"},
      {"start renderer\ncreate browser\nfocus sideways", "3: focus editable|"},
      // Text must be quoted.
      {"start renderer\ncreate browser\ncall f hello",
       "3: not a value: hello (text is quoted)"},
      {"start renderer\ncreate browser\ncall f \"open",
       "3: unterminated text: \"open"},
      {"start renderer\ncreate browser\ncall f context=page",
       "3: context is browser, none or detached"},
      {"start renderer\ncreate browser\nmessage M undefined",
       "3: a process message holds null, booleans, numbers and text"},
      {"start renderer\ncreate browser\nnavigate http://a sideways",
       "3: unknown navigation type 'sideways'"},
      {"start renderer\nexpect result 1", "2: nothing to check"},
      {"start renderer\ncreate browser\nexpect exit 0",
       "3: expect exit follows exit"},
      {"start renderer\ncreate browser\nexpect nothing", "3: expect result|"},
      {"start renderer\ncreate browser\nexpect handled maybe",
       "3: expect handled true|false"},
      {"start renderer\ncreate browser\nexpect exception",
       "3: expect exception needs the text"},
      {"write", "1: write needs a path and the text"},
      // Only the application-data folder is written.
      {"write ../x {}",
       "1: write's path must lie inside the application-data folder: ../x"},
      {"write a/../../x {}",
       "1: write's path must lie inside the application-data folder: "
       "a/../../x"},
      {"write /etc/x {}",
       "1: write's path must lie inside the application-data folder: /etc/x"},
      {"write ../.. {}",
       "1: write's path must lie inside the application-data folder: ../.."},
      {"write a/.. {}",
       "1: write's path must lie inside the application-data folder: a/.."},
      {"serve 8080", "1: serve PORT FOLDER"},
      {"serve http pages", "1: serve PORT FOLDER"},
      {"serve 0 pages", "1: serve PORT FOLDER"},
      {"serve 65536 pages", "1: serve PORT FOLDER"},
      {"serve 8080 pages more", "1: serve PORT FOLDER"},
      {"start renderer\ncreate browser\nscreenshot",
       "3: screenshot needs the path of the PNG file"},
      {"start renderer\ncreate window", "2: create browser [N] [URL]"},
      {"start renderer\ndestroy browser 1 extra", "2: destroy browser [N]"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.scenario);
    std::vector<Step> steps;
    std::string error;
    // A non-fatal check, so the message is still compared and the remaining cases still run when
    // one scenario is wrongly accepted.
    EXPECT_FALSE(ParseScenario(test.scenario, &steps, &error));
    // Matching a part is enough, which lets usage messages be given by their beginning, such as
    // "focus editable|", without repeating the full list of choices.
    EXPECT_THAT(error, HasSubstr(test.error));
  }
}

// Values are printed the way a scenario line spells them: text is quoted with inner quotes
// escaped, the rest is bare. In the first case the JSON escape is decoded by the parser, and the
// accented letter must come out as itself, not as an escape.
TEST(ScenarioTest, FormatValue) {
  const struct {
    const char* value;
    const char* text;
  } kCases[] = {
      {R"({"type":"string","value":"a\"b\u00e9"})", "\"a\\\"b\u00e9\""},
      {R"({"type":"int","value":-3})", "-3"},
      {R"({"type":"double","value":1.5})", "1.5"},
      {R"({"type":"bool","value":false})", "false"},
      {R"({"type":"null"})", "null"},
      {R"({"type":"undefined"})", "undefined"},
      {R"({"type":"function"})", "function"},
      // Not a channel value.
      {R"({"value":1})", "(no value)"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.value);
    EXPECT_EQ(test.text, FormatValue(ParseJson(test.value)));
  }
}

}  // namespace
}  // namespace host
