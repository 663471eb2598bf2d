#ifndef STANDIN_CHANNEL_JSON_LINE_H_
#define STANDIN_CHANNEL_JSON_LINE_H_

#include <string>

#include <json/value.h>

// The channel's framing: one JSON object a line, UTF-8, "\n" at its end.
namespace standin {

// |value| as JSON on one line: compact, every character as UTF-8 (not
// escaped).
std::string CompactJson(const Json::Value& value);

// |value| as one line of the channel: CompactJson ending in "\n".
std::string JsonLine(const Json::Value& value);

// Reads |line| (without its line end) as one JSON object of UTF-8 text.
// Bytes that are not UTF-8, a zero byte and a byte-order mark are refused as
// any text outside the object is, and so is an escaped lone surrogate; the
// error quotes the line with such bytes written as \xNN, so that it is
// UTF-8 itself. An escaped zero (\u0000) is a character like any other.
// Never throws (jsoncpp's nesting limit is an error too).
bool ParseJsonLine(const std::string& line,
                   Json::Value& object,
                   std::string& error);

}  // namespace standin

#endif  // STANDIN_CHANNEL_JSON_LINE_H_
