/*
 * Learns secret values from a data file and replaces them with markers in text and JSON. File
 * contents are parsed, the values under the secret keys go through Add, and Add stores them as
 * patterns that both Redact overloads read. A value must therefore be added before the output that
 * may contain it is redacted. Files that cannot be read or parsed add nothing and report nothing.
 */
#include "host/secrets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include <json/reader.h>
#include <json/writer.h>

namespace host {

namespace {

// Looked up as direct members of the root only; the key also gives the marker its name.
constexpr const char* kSecretKeys[] = {"auth", "token"};

// The renderer's reading of a data file: comments allowed, any root.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool ParseDataFile(const std::string& text, Json::Value* root) {
  Json::Reader reader;
  return reader.parse(text, *root);
}
#pragma GCC diagnostic pop

// TEXT as the content of a JSON string, with or without non-ASCII escaped.
std::string JsonEscaped(const std::string& text, bool emit_utf8) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = emit_utf8;
  const std::string quoted = Json::writeString(builder, Json::Value(text));
  // Strips the quotes that writeString puts around its result: a"b is written as "a\"b" and
  // returned as a\"b.
  return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : text;
}

// The contents of the regular file PATH; false for anything else, without
// blocking on a FIFO.
bool ReadRegularFile(const std::string& path, std::string* contents) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info;
  // The type is checked on the open descriptor, so it holds for the very file that is read below.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  char buffer[4096];
  ssize_t got;
  while (ok && (got = read(fd, buffer, sizeof(buffer))) != 0) {
    if (got < 0)
      ok = false;
    else
      contents->append(buffer, got);
  }
  close(fd);
  return ok;
}

}  // namespace

void Secrets::AddFromDataFile(const std::string& contents) {
  try {
    // The document ends at the first zero byte.
    const std::string text(contents.c_str());
    Json::Value root;
    if (!ParseDataFile(text, &root) || !root.isObject())
      return;
    for (const char* key : kSecretKeys) {
      // The const operator[] returns null for a missing key; the non-const one would insert the
      // key.
      const Json::Value& member = std::as_const(root)[key];
      // asString throws for arrays and objects. It turns 42 into "42" and null into "", which Add
      // ignores.
      if (!member.isArray() && !member.isObject())
        Add(member.asString(), key);
    }
  } catch (const std::exception&) {
    // Nesting too deep for the reader: the renderer answers nothing either.
  }
}

void Secrets::AddFromDataFileAt(const std::string& path) {
  std::string contents;
  if (ReadRegularFile(path, &contents))
    AddFromDataFile(contents);
}

std::string Secrets::Redact(const std::string& text) const {
  if (patterns_.empty())
    return text;
  std::string redacted;
  size_t i = 0;
  while (i < text.size()) {
    auto match = std::find_if(
        patterns_.begin(), patterns_.end(), [&](const Pattern& pattern) {
          // Near the end of the text compare sees only the shorter tail, which cannot equal a
          // longer pattern.
          return text.compare(i, pattern.text.size(), pattern.text) == 0;
        });
    if (match == patterns_.end()) {
      redacted += text[i++];
    } else {
      redacted += match->marker;
      // Scanning resumes behind the match in the input, so an inserted marker is never searched
      // itself.
      i += match->text.size();
    }
  }
  return redacted;
}

Json::Value Secrets::Redact(const Json::Value& value) const {
  if (patterns_.empty())
    return value;
  if (value.isString())
    return Json::Value(Redact(value.asString()));
  if (value.isArray()) {
    Json::Value redacted(Json::arrayValue);
    for (const Json::Value& item : value)
      redacted.append(Redact(item));
    return redacted;
  }
  if (value.isObject()) {
    Json::Value redacted(Json::objectValue);
    for (const std::string& name : value.getMemberNames())
      redacted[Redact(name)] = Redact(value[name]);
    return redacted;
  }
  return value;
}

void Secrets::Add(const std::string& value, const std::string& name) {
  // An empty pattern would match everywhere without advancing the scan, and Redact would never
  // finish.
  if (value.empty())
    return;
  const std::string marker = "<" + name + " hidden>";
  for (const std::string& form :
       {value, JsonEscaped(value, true), JsonEscaped(value, false)}) {
    bool known = std::any_of(
        patterns_.begin(), patterns_.end(),
        [&](const Pattern& pattern) { return pattern.text == form; });
    if (!known)
      patterns_.push_back({form, marker});
  }
  // With "abc" tried before "abcdef", the tail "def" would stay visible.
  std::stable_sort(patterns_.begin(), patterns_.end(),
                   [](const Pattern& a, const Pattern& b) {
                     return a.text.size() > b.text.size();
                   });
}

}  // namespace host
