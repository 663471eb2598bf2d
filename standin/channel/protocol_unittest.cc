/*
 * Tests the channel's text in both directions: command lines read into Command, answers and events
 * written as JSON lines. The command tests feed literal lines to ParseCommand and check the fields
 * or the error text that comes back. The event tests build event structs, compare the JsonLine
 * text of EventToJson with an exact literal, then read that event back with ReadEvent. The
 * expected strings are therefore the wire format itself, and a change to a field name or an error
 * text has to be made here too.
 */
#include "standin/channel/protocol.h"

#include <string>

#include "gtest/gtest.h"
#include "standin/channel/json_line.h"

namespace standin {
namespace {

TEST(CommandTest, NamesWhatIsWrongWithABadLine) {
  // Errors name the field by its path, so a bad second argument is reported as args[1].value. The
  // numeric cases sit just past the limits: 4294967296 is 2^32, which would turn into 0 if it were
  // cut to 32 bits, and 2147483648 is one more than the largest int.
  const struct {
    const char* name;
    // A std::string and not a char pointer, because one line holds a zero byte: 23 bytes of
    // object, the zero and an x make the 25 passed as its length. Without that length the text
    // would end at the zero and be a valid command.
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
      // Lists hold no script values, nor the types reported only.
      {"undefined in a list",
       R"({"cmd":"send_to_renderer","browser":1,"name":"m","args":[{"type":"undefined"}]})",
       "field \"args[0]\" has an unknown list type \"undefined\""},
      {"binary in a list",
       R"({"cmd":"send_to_renderer","browser":1,"name":"m","args":[{"type":"null"},{"type":"binary"}]})",
       "field \"args[1]\" has an unknown list type \"binary\""},
      {"list int too large",
       R"({"cmd":"send_to_renderer","browser":1,"name":"m","args":[{"type":"int","value":2147483648}]})",
       "field \"args[0].value\" must be an int"},
      {"list entry without type",
       R"({"cmd":"send_to_renderer","browser":1,"name":"m","args":[1]})",
       "field \"args[0]\" must be an object with a string \"type\""},
      {"screenshot without path", R"({"cmd":"screenshot","browser":1})",
       "missing field \"path\""},
      {"unknown navigation type",
       R"({"cmd":"navigate","browser":1,"url":"u","navigation_type":"jump"})",
       "field \"navigation_type\" has an unknown value \"jump\""},
      {"exit without code", R"({"cmd":"exit"})", "missing field \"code\""},
  };
  // Command and error are new for each case, so nothing left by one line can make the next one
  // pass.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Command command;
    std::string error;
    EXPECT_FALSE(ParseCommand(c.line, command, error));
    // Compares only as many characters as the case gives, so a case may leave off the tail of a
    // long message. An error shorter than the expected start still fails, since substr then
    // returns the shorter text. The full error is printed on failure.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
}

// The id holds raw sequences of two, three and four bytes, while the name spells its character as
// an escaped surrogate pair. The pair d83d, de00 joins to 0x10000 + 0x3d * 0x400 + 0x200 =
// 0x1F600, so it is accepted where a lone half is refused.
TEST(CommandTest, AcceptsUtf8Text) {
  Command command;
  std::string error;
  EXPECT_TRUE(ParseCommand(
      "{\"id\":\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\","
      "\"cmd\":\"send_to_renderer\",\"browser\":1,\"name\":\"\\ud83d\\ude00\","
      "\"args\":[]}",
      command, error))
      << error;
  // These literals are encoded in the compiler's execution character set, so the comparison holds
  // only when that is UTF-8.
  EXPECT_EQ(command.id, Json::Value("\u00e9\u4e2d\U0001F600"));
  EXPECT_EQ(command.name, "\U0001F600");
}

// A driver can match an error to its command only if the id survives a failed parse.
TEST(CommandTest, KeepsTheIdOfACommandItRejects) {
  Command command;
  std::string error;
  EXPECT_FALSE(ParseCommand(R"({"id":41,"cmd":"fly"})", command, error));
  EXPECT_EQ(command.id, Json::Value(41));
  // The same Command is used again on purpose: the 41 from the line before must be gone, or an
  // answer would carry the id of an earlier command.
  EXPECT_TRUE(ParseCommand(R"({"cmd":"fail_next_send"})", command, error));
  EXPECT_TRUE(command.id.isNull());
}

// The nine args cover the script value types that call_native takes. Those without content have
// only a type, and the double is given as the JSON integer 2, which must be accepted as well.
TEST(CommandTest, ReadsEveryFieldOfItsType) {
  Command command;
  std::string error;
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
  // In the raw string the escape reaches the JSON parser unchanged and is decoded there; in this
  // literal the compiler decodes it.
  EXPECT_EQ(command.name, "f\u00e9");
  EXPECT_EQ(command.context, CallContext::kDetached);
  EXPECT_EQ(command.retval["value"], 5);
  ASSERT_EQ(command.args.size(), 9u);
  // Index 5 is the string entry, counting from the undefined at 0.
  EXPECT_EQ(command.args[5]["value"], "\u4e2d");

  ASSERT_TRUE(ParseCommand(
      R"({"cmd":"navigate","browser":3,"url":"x","navigation_type":"reload",
          "redirect":true})",
      command, error));
  EXPECT_EQ(command.type, CommandType::kNavigate);
  EXPECT_EQ(command.url, "x");
  EXPECT_EQ(command.navigation_type, NavigationType::kReload);
  EXPECT_TRUE(command.redirect);

  ASSERT_TRUE(
      ParseCommand(R"({"cmd":"screenshot","browser":4,"path":"C:\\p.bgra"})",
                   command, error));
  EXPECT_EQ(command.type, CommandType::kScreenshot);
  // Both the JSON text and this literal escape the backslash, so the path itself has a single one.
  EXPECT_EQ(command.path, "C:\\p.bgra");
}

// The list is written by hand and has one name for each enumerator of CommandType; a new type
// needs its name added here to be covered.
TEST(CommandTest, EveryTypeHasItsName) {
  for (const char* name :
       {"create_browser", "destroy_browser", "run_script", "focus",
        "call_native", "navigate", "send_to_renderer", "screenshot",
        "fail_next_send", "list_extensions", "exit"}) {
    Command command;
    std::string error;
    // The result is ignored because most of these lines lack fields their command requires. The
    // type must nevertheless be set before the fields are checked, as the name is looked up from
    // it below.
    ParseCommand(std::string(R"({"cmd":")") + name + "\"}", command, error);
    // A complaint about a missing field is fine here; only an unknown name is a failure.
    EXPECT_EQ(error.find("unknown cmd"), std::string::npos) << error;
    EXPECT_STREQ(CommandName(command.type), name);
  }
  EXPECT_EQ(CannotCarryOut("real browser process", CommandType::kFocus),
            "a real browser process cannot 'focus'");
}

// The id comes back with its own JSON type, number or string, and a null id is left out
// altogether. Members are in alphabetical order because jsoncpp keeps an object's members sorted,
// which is why error comes before id.
TEST(CommandTest, AnswersCarryTheIdTheyAnswer) {
  EXPECT_EQ(JsonLine(OkAnswer(7)), "{\"id\":7,\"ok\":true}\n");
  EXPECT_EQ(JsonLine(OkAnswer(Json::Value())), "{\"ok\":true}\n");
  EXPECT_EQ(JsonLine(ErrorAnswer("a", "no browser 2")),
            "{\"error\":\"no browser 2\",\"id\":\"a\",\"ok\":false}\n");
}

// Each line gives only the required fields, so what is checked afterwards is the value a peer sees
// when the driver leaves an option out.
TEST(CommandTest, OptionalFieldsHaveTheirDefaults) {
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
  EXPECT_TRUE(command.retval.isNull());
  ASSERT_TRUE(ParseCommand(R"({"cmd":"navigate","browser":1,"url":"x"})",
                           command, error));
  EXPECT_EQ(command.navigation_type, NavigationType::kOther);
  EXPECT_FALSE(command.redirect);
  ASSERT_TRUE(
      ParseCommand(R"({"cmd":"create_browser","browser":1})", command, error));
  EXPECT_EQ(command.url, "about:blank");
}

// Turns a literal line into the object that ReadEvent takes. It uses EXPECT because gtest's ASSERT
// macros need a function returning void; after a failure the caller goes on with whatever object
// holds.
Json::Value Parse(const std::string& line) {
  Json::Value object;
  std::string error;
  EXPECT_TRUE(ParseJsonLine(line, object, error)) << error;
  return object;
}

// Each event written as its peer writes it, and read back.
TEST(EventTest, EveryEventIsReadAsItIsWritten) {
  MessageEvent message;
  message.browser = 3;
  message.target = "browser";
  message.name = "JsCallback";
  message.args.append(Json::Value(Json::objectValue));
  // Fills in the empty object just appended, giving the one typed entry {"type":"null"}.
  message.args[0]["type"] = "null";
  message.delivered = true;
  SubprocessEvent end;
  end.state = "end";
  end.process_type = "renderer";
  end.pid = 52;
  // Above the largest signed 32-bit int, so it must be written as the positive number 3221225477
  // and not as a negative one.
  end.exit_code = 0xC0000005;
  // 21474836480, which needs more than 32 bits. The uint64_t is needed because shifting a plain
  // 32-bit int by 32 is undefined.
  end.peak_bytes = uint64_t{5} << 32;
  // The pid, exit code and peak stay 0 here, and the expected line for this event has none of the
  // three.
  SubprocessEvent launch;
  launch.state = "launch";
  launch.process_type = "gpu-process";
  ShutdownEvent done;
  done.done = true;
  done.peak_bytes = 9;
  // The checks after the loop pick cases by index (0 to 4, 6 and 7), so add new cases at the end
  // or renumber those uses.
  const struct {
    const char* name;
    Json::Value json;
    std::string line;
  } kCases[] = {
      {"ready", EventToJson(ReadyEvent{"renderer", ""}),
       R"({"event":"ready","process_type":"renderer"})"},
      {"message", EventToJson(message),
       R"({"args":[{"type":"null"}],"browser":3,"delivered":true,)"
       R"("event":"message","name":"JsCallback","target":"browser"})"},
      {"subprocess end", EventToJson(end),
       R"({"event":"subprocess","exit_code":3221225477,"peak_bytes":21474836480,)"
       R"("pid":52,"process_type":"renderer","state":"end"})"},
      {"subprocess launch", EventToJson(launch),
       R"({"event":"subprocess","process_type":"gpu-process","state":"launch"})"},
      {"popup", EventToJson(PopupEvent{1001, 1}),
       R"({"browser":1001,"event":"popup","opener":1})"},
      {"shutdown begins", EventToJson(ShutdownEvent{}),
       R"({"done":false,"event":"shutdown"})"},
      {"shutdown done", EventToJson(done),
       R"({"done":true,"event":"shutdown","peak_bytes":9})"},
      {"ready with steps", EventToJson(ReadyEvent{"renderer", "sse2"}),
       R"({"event":"ready","process_type":"renderer","utf8_steps":"sse2"})"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // An exact text comparison, so a field written when it should be left out fails too. JsonLine
    // ends the line with a newline, which the table omits.
    EXPECT_EQ(JsonLine(c.json), c.line + "\n");
    EXPECT_TRUE(IsEvent(c.json));
  }

  // Not initialized, so it may be read only after EventTypeOf has returned true.
  EventType type;
  ReadyEvent ready;
  ASSERT_TRUE(EventTypeOf(kCases[0].json, type));
  EXPECT_EQ(type, EventType::kReady);
  ASSERT_TRUE(ReadEvent(kCases[0].json, ready));
  EXPECT_EQ(ready.process_type, "renderer");
  // A missing utf8_steps is no error and reads as empty.
  EXPECT_EQ(ready.utf8_steps, "");
  ASSERT_TRUE(ReadEvent(Parse(kCases[7].line), ready));
  EXPECT_EQ(ready.utf8_steps, "sse2");
  MessageEvent message_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[1].line), message_read));
  // Writing the event again and comparing the lines checks all its fields at once, the args
  // included.
  EXPECT_EQ(JsonLine(EventToJson(message_read)), kCases[1].line + "\n");
  SubprocessEvent end_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[2].line), end_read));
  EXPECT_EQ(end_read.exit_code, 0xC0000005u);
  EXPECT_EQ(end_read.peak_bytes, uint64_t{5} << 32);
  SubprocessEvent launch_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[3].line), launch_read));
  // A launch event carries no pid; reading it succeeds and leaves 0.
  EXPECT_EQ(launch_read.pid, 0);
  PopupEvent popup;
  ASSERT_TRUE(ReadEvent(Parse(kCases[4].line), popup));
  EXPECT_EQ(popup.browser, 1001);
  EXPECT_EQ(popup.opener, 1);
  ShutdownEvent done_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[6].line), done_read));
  EXPECT_TRUE(done_read.done);
  EXPECT_EQ(done_read.peak_bytes, 9u);
}

// Every line here is well-formed JSON, as Parse expects, so the refusal comes from the event's
// fields or name.
TEST(EventTest, MalformedEventsAreRefused) {
  MessageEvent message;
  SubprocessEvent subprocess;
  PopupEvent popup;
  ShutdownEvent shutdown;
  ReadyEvent ready;
  EventType type;
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"ready"})"), ready));
  // An optional field may be absent, but when present it must have the right type.
  EXPECT_FALSE(ReadEvent(
      Parse(R"({"event":"ready","process_type":"renderer","utf8_steps":1})"),
      ready));
  // Only browser is wrong here, a string in place of a number.
  EXPECT_FALSE(
      ReadEvent(Parse(R"({"event":"message","browser":"1","target":"browser",)"
                      R"("name":"m","args":[],"delivered":true})"),
                message));
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"message","browser":1})"), message));
  EXPECT_FALSE(ReadEvent(
      Parse(R"({"event":"subprocess","state":"gone","process_type":""})"),
      subprocess));
  // The exit code is an unsigned 32-bit field, so -1 is out of its range.
  EXPECT_FALSE(ReadEvent(
      Parse(R"({"event":"subprocess","state":"end","process_type":"",)"
            R"("exit_code":-1})"),
      subprocess));
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"popup","browser":1})"), popup));
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"shutdown"})"), shutdown));
  EXPECT_FALSE(EventTypeOf(Parse(R"({"event":"party"})"), type));
  // An answer has no event member, which tells it apart from an event on the same channel.
  EXPECT_FALSE(IsEvent(Parse(R"({"id":1,"ok":true})")));
}

}  // namespace
}  // namespace standin
