#include "standin/channel/json_line.h"

#include <exception>
#include <memory>

#include <json/reader.h>
#include <json/writer.h>

namespace standin {

namespace {

// The length of the well-formed UTF-8 sequence at |text|[|i|]; 0 for a byte
// that begins none (a stray continuation, an overlong form, a surrogate, a
// code point past U+10FFFF, a sequence cut short).
size_t Utf8SequenceLength(const std::string& text, size_t i) {
  const auto byte = [&text](size_t k) {
    return static_cast<unsigned char>(text[k]);
  };
  const unsigned char lead = byte(i);
  if (lead < 0x80)
    return 1;
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  if (i + length > text.size())
    return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
      return 0;
  }
  return length;
}

// |text| as valid UTF-8: a zero byte and every byte that is not part of a
// well-formed sequence written as \xNN; |bad| says whether there was one.
std::string EscapeBadBytes(const std::string& text, bool& bad) {
  static const char kHex[] = "0123456789abcdef";
  bad = false;
  std::string escaped;
  for (size_t i = 0; i < text.size();) {
    const size_t length = text[i] == '\0' ? 0 : Utf8SequenceLength(text, i);
    if (length > 0) {
      escaped.append(text, i, length);
      i += length;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i++]);
    escaped += "\\x";
    escaped += kHex[c >> 4];
    escaped += kHex[c & 0xf];
    bad = true;
  }
  return escaped;
}

bool IsUtf8(const std::string& text) {
  bool bad = false;
  EscapeBadBytes(text, bad);
  return !bad;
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
  bool bad_bytes = false;
  const std::string shown = EscapeBadBytes(line, bad_bytes);
  if (bad_bytes) {
    error = "not a JSON object of UTF-8 text: " + shown;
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
