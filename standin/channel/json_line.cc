#include "standin/channel/json_line.h"

#include <cstring>
#include <exception>
#include <memory>

#include <json/reader.h>
#include <json/writer.h>

#include "base/utf8.h"

namespace standin {

namespace {

// Whether |text| is well-formed UTF-8 throughout; zero bytes are U+0000.
bool IsUtf8(const std::string& text) {
  return vorel::WellFormedUtf8Prefix(text.data(), text.size()) == text.size();
}

// Whether |line| is UTF-8 with no zero byte: JSON writes U+0000 as \u0000.
bool IsUtf8Line(const std::string& line) {
  return IsUtf8(line) && std::memchr(line.data(), 0, line.size()) == nullptr;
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
    if (const void* zero = std::memchr(rest, 0, good))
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
  if (value.isString())
    return IsUtf8(value.asString());
  if (value.isObject()) {
    for (const std::string& name : value.getMemberNames()) {
      if (!IsUtf8(name) || !HoldsOnlyUtf8(value[name]))
        return false;
    }
  }
  if (value.isArray()) {
    for (const Json::Value& item : value) {
      if (!HoldsOnlyUtf8(item))
        return false;
    }
  }
  return true;
}

}  // namespace

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

std::string JsonLine(const Json::Value& value) {
  return CompactJson(value) + "\n";
}

bool ParseJsonLine(const std::string& line,
                   Json::Value& object,
                   std::string& error) {
  if (!IsUtf8Line(line)) {
    error = "not a JSON object of UTF-8 text: " + EscapeBadBytes(line);
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["failIfExtra"] = true;
  builder["skipBom"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  bool parsed = false;
  try {
    parsed =
        reader->parse(line.data(), line.data() + line.size(), &object, &errors);
  } catch (const std::exception& e) {
    errors = e.what();
  }
  if (!parsed || !object.isObject()) {
    error = "not a JSON object" + (errors.empty() ? "" : ": " + errors);
    return false;
  }
  if (!HoldsOnlyUtf8(object)) {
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
