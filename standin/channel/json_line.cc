#include "standin/channel/json_line.h"

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <json/reader.h>
#include <json/writer.h>

#include "base/utf8.h"

namespace standin {

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kEveryHighBit = 0x8080808080808080u;

// The eight bytes at |text|, in memory order.
uint64_t EightBytes(const char* text) {
  uint64_t word;
  memcpy(&word, text, sizeof(word));
  return word;
}

// Whether a byte of |word| is below |limit| (at most 0x80).
bool AnyByteBelow(uint64_t word, unsigned char limit) {
  return ((word - kEveryByte * limit) & ~word & kEveryHighBit) != 0;
}

bool AnyByteIs(uint64_t word, unsigned char byte) {
  return AnyByteBelow(word ^ (kEveryByte * byte), 1);
}

// Whether the |size| bytes at |text| are well-formed UTF-8 throughout;
// zero bytes are U+0000.
bool IsUtf8(const char* text, size_t size) {
  return vorel::WellFormedUtf8Prefix(text, size) == size;
}

// Whether |line| is UTF-8 with no zero byte: JSON writes U+0000 as \u0000.
bool IsUtf8Line(const std::string& line) {
  return IsUtf8(line.data(), line.size()) &&
         memchr(line.data(), 0, line.size()) == nullptr;
}

// |line| as valid UTF-8: a zero byte and every byte that begins no
// well-formed sequence written as \xNN.
std::string EscapeBadBytes(const std::string& line) {
  static const char kHex[] = "0123456789abcdef";
  std::string escaped;
  size_t i = 0;
  while (i < line.size()) {
    const char* const rest = line.data() + i;
    size_t good = vorel::WellFormedUtf8Prefix(rest, line.size() - i);
    if (const void* zero = memchr(rest, 0, good))
      good = static_cast<size_t>(static_cast<const char*>(zero) - rest);
    escaped.append(rest, good);
    i += good;
    if (i == line.size())
      break;
    const unsigned char c = static_cast<unsigned char>(line[i++]);
    escaped += "\\x";
    escaped += kHex[c >> 4];
    escaped += kHex[c & 0xf];
  }
  return escaped;
}

// Whether every string and member name in |value| is UTF-8: an escaped
// lone surrogate such as \udc00 decodes to bytes that are not.
bool HoldsOnlyUtf8(const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value.getString(&begin, &end))
    return IsUtf8(begin, end - begin);
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (value.isObject()) {
      const char* name_end = nullptr;
      const char* name = it.memberName(&name_end);
      if (!IsUtf8(name, name_end - name))
        return false;
    }
    if (!HoldsOnlyUtf8(*it))
      return false;
  }
  return true;
}

// Appends |text| as a JSON string as jsoncpp writes it with UTF-8 emitted:
// quotes, backslashes and control characters escaped, every other byte as
// it is.
void AppendQuoted(const char* text, const char* end, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  // Room for the quotes and what usually follows a long text in a line.
  out.reserve(out.size() + (end - text) + 256);
  out += '"';
  const char* run = text;
  for (const char* c = text; c != end; ++c) {
    // Eight bytes at a time past what needs no escape.
    while (end - c >= 8) {
      const uint64_t word = EightBytes(c);
      if (AnyByteBelow(word, 0x20) || AnyByteIs(word, '"') ||
          AnyByteIs(word, '\\')) {
        break;
      }
      c += 8;
    }
    if (c == end)
      break;
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte >= 0x20 && byte != '"' && byte != '\\')
      continue;
    out.append(run, c - run);
    run = c + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
  }
  out.append(run, end - run);
  out += '"';
}

// Appends |value| in jsoncpp's compact form: members in its order, numbers
// as it writes them.
void AppendJson(const Json::Value& value, std::string& out) {
  switch (value.type()) {
    case Json::nullValue:
      out += "null";
      return;
    case Json::intValue:
      out += Json::valueToString(value.asLargestInt());
      return;
    case Json::uintValue:
      out += Json::valueToString(value.asLargestUInt());
      return;
    case Json::realValue:
      out += Json::valueToString(value.asDouble());
      return;
    case Json::booleanValue:
      out += value.asBool() ? "true" : "false";
      return;
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      AppendQuoted(begin, end, out);
      return;
    }
    case Json::arrayValue:
    case Json::objectValue:
      break;
  }
  const bool object = value.isObject();
  out += object ? '{' : '[';
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it != value.begin())
      out += ',';
    if (object) {
      const char* name_end = nullptr;
      const char* name = it.memberName(&name_end);
      AppendQuoted(name, name_end, out);
      out += ':';
    }
    AppendJson(*it, out);
  }
  out += object ? '}' : ']';
}

// jsoncpp copies a string's content byte by byte: the content of a string
// value this long that holds no escape is put in from the line itself.
constexpr size_t kLongStringBytes = 4096;

// A long string value left out of the text jsoncpp reads: where its opening
// quote is in that text, and its content in the line.
struct LeftOut {
  size_t offset;
  const char* begin;
  const char* end;
};

// Where the first quote or backslash at or after |from| is; |size| if none.
size_t FindQuoteOrBackslash(const char* text, size_t size, size_t from) {
  size_t i = from;
  while (size - i >= 8) {
    const uint64_t word = EightBytes(text + i);
    if (AnyByteIs(word, '"') || AnyByteIs(word, '\\'))
      break;
    i += 8;
  }
  while (i < size && text[i] != '"' && text[i] != '\\')
    ++i;
  return i;
}

// Whether what follows a string that ends before |i| makes it a member name.
bool IsMemberName(const std::string& line, size_t i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' ||
                             line[i] == '\r' || line[i] == '\n')) {
    ++i;
  }
  return i < line.size() && line[i] == ':';
}

// |line| with the content of each long string value without escapes left
// out, and |left_out| saying where each was; nothing is left out of a line
// that may hold a comment, whose quotes do not begin strings.
std::string WithoutLongStrings(const std::string& line,
                               std::vector<LeftOut>& left_out) {
  std::string reduced;
  size_t copied = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '/') {
      left_out.clear();
      return std::string();
    }
    if (line[i++] != '"')
      continue;
    const size_t content = i;
    bool escaped = false;
    while ((i = FindQuoteOrBackslash(line.data(), line.size(), i)) <
               line.size() &&
           line[i] == '\\') {
      escaped = true;
      i = std::min(i + 2, line.size());
    }
    if (i >= line.size())
      break;
    if (!escaped && i - content >= kLongStringBytes &&
        !IsMemberName(line, i + 1)) {
      reduced.append(line, copied, content - copied);
      left_out.push_back(
          {reduced.size() - 1, line.data() + content, line.data() + i});
      copied = i;
    }
    ++i;
  }
  if (left_out.empty())
    return std::string();
  reduced.append(line, copied, std::string::npos);
  return reduced;
}

// Puts the strings of |left_out| back into |value|, read from the reduced
// text.
void PutBack(const std::vector<LeftOut>& left_out, Json::Value& value) {
  if (value.isString()) {
    const auto found =
        std::lower_bound(left_out.begin(), left_out.end(),
                         static_cast<size_t>(value.getOffsetStart()),
                         [](const LeftOut& string, size_t offset) {
                           return string.offset < offset;
                         });
    if (found != left_out.end() &&
        found->offset == static_cast<size_t>(value.getOffsetStart())) {
      value = Json::Value(found->begin, found->end);
    }
    return;
  }
  for (Json::Value& child : value)
    PutBack(left_out, child);
}

// Reads the |size| bytes at |text| with jsoncpp; its error text otherwise.
bool ReadJson(const char* text,
              size_t size,
              Json::Value& value,
              std::string& errors) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["failIfExtra"] = true;
  builder["skipBom"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  try {
    return reader->parse(text, text + size, &value, &errors);
  } catch (const std::exception& e) {
    errors = e.what();
    return false;
  }
}

}  // namespace

std::string CompactJson(const Json::Value& value) {
  std::string json;
  AppendJson(value, json);
  return json;
}

std::string JsonLine(const Json::Value& value) {
  std::string line;
  AppendJson(value, line);
  line += '\n';
  return line;
}

bool ParseJsonLine(const std::string& line,
                   Json::Value& object,
                   std::string& error) {
  if (!IsUtf8Line(line)) {
    error = "not a JSON object of UTF-8 text: " + EscapeBadBytes(line);
    return false;
  }
  std::vector<LeftOut> left_out;
  const std::string reduced = line.size() >= kLongStringBytes
                                  ? WithoutLongStrings(line, left_out)
                                  : std::string();
  std::string errors;
  bool parsed = false;
  if (!left_out.empty() &&
      ReadJson(reduced.data(), reduced.size(), object, errors)) {
    PutBack(left_out, object);
    parsed = true;
  } else {
    // Errors are told as the line itself has them.
    errors.clear();
    parsed = ReadJson(line.data(), line.size(), object, errors);
  }
  if (!parsed || !object.isObject()) {
    error = "not a JSON object" + (errors.empty() ? "" : ": " + errors);
    return false;
  }
  // A line of UTF-8 text decodes to UTF-8 text unless a \u escape makes
  // something else.
  if (line.find("\\u") != std::string::npos && !HoldsOnlyUtf8(object)) {
    object = Json::Value();
    error =
        "not a JSON object of UTF-8 text (an escape of a lone "
        "surrogate): " +
        line;
    return false;
  }
  return true;
}

}  // namespace standin
