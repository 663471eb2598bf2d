/*
 * Checks the event conversions in both directions: the exact line each sample gives, the fields
 * read back from it, and the refusal of malformed events. The first test builds a table of samples
 * and then reads most of them back by index; the second feeds handwritten lines to the readers.
 */
#include "standin/channel/event.h"

#include <string>

#include "gtest/gtest.h"
#include "standin/channel/json_line.h"

namespace standin {
namespace {

// A line that does not parse fails the test but does not stop it, as EXPECT_TRUE carries on.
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
  message.args[0]["type"] = "null";
  message.delivered = true;
  SubprocessEvent end;
  end.state = "end";
  end.process_type = "renderer";
  end.pid = 52;
  // Above the largest signed 32-bit value, so a signed conversion on the way would show.
  end.exit_code = 0xC0000005;
  // 5 << 32 is 21474836480, which a cut to 32 bits would turn into 0.
  end.peak_bytes = uint64_t{5} << 32;
  SubprocessEvent launch;
  launch.state = "launch";
  launch.process_type = "gpu-process";
  ShutdownEvent done;
  done.done = true;
  done.peak_bytes = 9;
  // The expected lines have their keys in alphabetical order, because JsonCpp keeps an object's
  // members sorted. The reads below use fixed indexes, so a new case belongs at the end.
  const struct {
    const char* name;
    Json::Value json;
    std::string line;
  } kCases[] = {
      {"ready", EventToJson(ReadyEvent{"renderer"}),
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
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // JsonLine ends its text with a newline, which the table leaves out.
    EXPECT_EQ(JsonLine(c.json), c.line + "\n");
    EXPECT_TRUE(IsEvent(c.json));
  }

  EventType type;
  ReadyEvent ready;
  ASSERT_TRUE(EventTypeOf(kCases[0].json, type));
  EXPECT_EQ(type, EventType::kReady);
  ASSERT_TRUE(ReadEvent(kCases[0].json, ready));
  EXPECT_EQ(ready.process_type, "renderer");
  MessageEvent message_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[1].line), message_read));
  // Writing the message again and comparing lines covers its fields in one step, args included.
  EXPECT_EQ(JsonLine(EventToJson(message_read)), kCases[1].line + "\n");
  SubprocessEvent end_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[2].line), end_read));
  EXPECT_EQ(end_read.exit_code, 0xC0000005u);
  EXPECT_EQ(end_read.peak_bytes, uint64_t{5} << 32);
  SubprocessEvent launch_read;
  ASSERT_TRUE(ReadEvent(Parse(kCases[3].line), launch_read));
  // The launch line has no pid, so this value comes from reading the missing field as 0.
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

// Most lines here break one rule and satisfy the others, so that a refusal can be traced to that
// rule.
TEST(EventTest, MalformedEventsAreRefused) {
  MessageEvent message;
  SubprocessEvent subprocess;
  PopupEvent popup;
  ShutdownEvent shutdown;
  ReadyEvent ready;
  EventType type;
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"ready"})"), ready));
  // Browser is the string "1"; it is not converted to a number.
  EXPECT_FALSE(
      ReadEvent(Parse(R"({"event":"message","browser":"1","target":"browser",)"
                      R"("name":"m","args":[],"delivered":true})"),
                message));
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"message","browser":1})"), message));
  // The missing pid and exit_code are allowed, so the unknown state "gone" is what gets this
  // refused.
  EXPECT_FALSE(ReadEvent(
      Parse(R"({"event":"subprocess","state":"gone","process_type":""})"),
      subprocess));
  // The state is valid here, and -1 fails because exit codes must be unsigned.
  EXPECT_FALSE(ReadEvent(
      Parse(R"({"event":"subprocess","state":"end","process_type":"",)"
            R"("exit_code":-1})"),
      subprocess));
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"popup","browser":1})"), popup));
  EXPECT_FALSE(ReadEvent(Parse(R"({"event":"shutdown"})"), shutdown));
  // An object with an unknown event name has no type, though IsEvent would accept it.
  EXPECT_FALSE(EventTypeOf(Parse(R"({"event":"party"})"), type));
  // An answer has no "event" member, which is what sets it apart.
  EXPECT_FALSE(IsEvent(Parse(R"({"id":1,"ok":true})")));
}

}  // namespace
}  // namespace standin
