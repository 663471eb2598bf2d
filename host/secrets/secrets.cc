/*
 * Gathers the forms in which secret values can appear and replaces them in text and JSON. Values
 * looked up in a data file's contents pass through Add and AddForm into patterns_, while
 * first_bytes_ marks the bytes at which a pattern can start. Find searches with both, and the
 * redactions and Holds rest on it. Refresh reads the watched file again unless its stamp is
 * unchanged and old enough; it only adds patterns and removes none.
 */
#include "host/secrets/secrets.h"

#include <string.h>

#include <algorithm>
#include <exception>
#include <utility>

#include <json/writer.h>

#include "base/utf8.h"
#include "render/store/data_file_document.h"
#include "render/store/read_whole_file.h"

namespace host {

namespace {

constexpr const char* kSecretKeys[] = {"auth", "token"};

// TEXT as the content of a JSON string, with or without non-ASCII escaped.
std::string JsonEscaped(const std::string& text, bool emit_utf8) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = emit_utf8;
  const std::string quoted = Json::writeString(builder, Json::Value(text));
  // Strips the quotes the writer puts around a string, so that the form also matches in the middle
  // of a longer JSON string.
  return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : text;
}

// A file changed this recently may change again within one tick of the
// file system's clock and keep its stamp.
constexpr int64_t kRecentChangeNs = 1000000000;

}  // namespace

void Secrets::AddFromDataFile(const std::string& contents) {
  try {
    for (const char* key : kSecretKeys)
      Add(LookUpDataFileMember(contents, key), key);
  } catch (const std::exception&) {
    // Nesting too deep for the reader: the renderer answers nothing either.
  }
}

void Secrets::WatchDataFile(const std::u16string& path) {
  // A new path drops the old stamp and read time, so that Refresh reads the file even if both
  // files have equal stamps.
  if (path != watched_path_) {
    watched_path_ = path;
    watched_stamp_ = FileStamp();
    last_read_ns_ = 0;
  }
  Refresh();
}

void Secrets::Refresh() {
  if (watched_path_.empty())
    return;
  const FileStamp stamp = StampOf(watched_path_);
  // A file changed at 10.0 s and read at 10.5 s is read again by the next call; once read at 11.5
  // s, it is skipped while its stamp stays the same.
  if (stamp == watched_stamp_ && last_read_ns_ != 0 &&
      stamp.modified_ns < last_read_ns_ - kRecentChangeNs) {
    return;
  }
  // Stamp and time are both taken before the read: a write that comes during it then shows as a
  // new stamp or as a recent change, and the next Refresh reads again.
  watched_stamp_ = stamp;
  last_read_ns_ = FileClockNowNs();
  std::string contents;
  try {
    if (stamp.exists && ReadWholeFile(watched_path_, &contents))
      AddFromDataFile(contents);
  } catch (const std::exception&) {
    // Too large to hold: the renderer answers nothing either.
  }
}

std::string Secrets::Redact(const std::string& text) const {
  const Pattern* pattern = nullptr;
  size_t at = Find(text.data(), text.size(), 0, &pattern);
  if (at == std::string::npos)
    return text;
  std::string redacted;
  size_t copied = 0;
  while (at != std::string::npos) {
    redacted.append(text, copied, at - copied);
    redacted += pattern->marker;
    // The search goes on behind the whole match, so matches never overlap and the inserted markers
    // are not searched themselves.
    copied = at + pattern->text.size();
    at = Find(text.data(), text.size(), copied, &pattern);
  }
  redacted.append(text, copied, std::string::npos);
  return redacted;
}

bool Secrets::Holds(std::string_view text) const {
  const Pattern* pattern = nullptr;
  return Find(text.data(), text.size(), 0, &pattern) != std::string::npos;
}

Json::Value Secrets::Redact(Json::Value value) const {
  if (!patterns_.empty())
    RedactInPlace(value);
  return value;
}

size_t Secrets::Find(const char* text,
                     size_t size,
                     size_t from,
                     const Pattern** found) const {
  for (size_t i = from; i < size; ++i) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    if (!first_bytes_[static_cast<unsigned char>(text[i])])
      continue;
    for (const Pattern& pattern : patterns_) {
      // The size is compared first so that memcmp stays within the text. The first pattern that
      // fits wins, which is the longest one at this position.
      if (pattern.text.size() <= size - i &&
          memcmp(text + i, pattern.text.data(), pattern.text.size()) == 0) {
        *found = &pattern;
        return i;
      }
    }
  }
  return std::string::npos;
}

void Secrets::RedactInPlace(Json::Value& value) const {
  const Pattern* pattern = nullptr;
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value.getString(&begin, &end)) {
    // The string is copied out before the assignment, because begin and end point into the storage
    // of value itself.
    if (Find(begin, end - begin, 0, &pattern) != std::string::npos)
      value = Redact(std::string(begin, end));
    return;
  }
  if (!value.isArray() && !value.isObject())
    return;
  // Names are only collected during the walk: removing or adding members inside the loop would
  // disturb the iterator.
  std::vector<std::string> renamed;
  for (auto it = value.begin(); it != value.end(); ++it) {
    RedactInPlace(*it);
    if (value.isObject()) {
      const char* name = it.memberName(&end);
      if (Find(name, end - name, 0, &pattern) != std::string::npos)
        renamed.emplace_back(name, end);
    }
  }
  for (const std::string& name : renamed) {
    Json::Value member;
    value.removeMember(name.data(), name.data() + name.size(), &member);
    value[Redact(name)] = std::move(member);
  }
}

Secrets::Secrets(ReceivedForm received) : received_(received) {}

void Secrets::Add(const std::string& value, const std::string& name) {
  if (value.empty())
    return;
  const std::string marker = "<" + name + " hidden>";
  // As the renderer hands it to the page, and so as the page passes it on.
  const std::string lenient =
      vorel::EncodeUtf8Lenient(vorel::DecodeUtf8Lenient(value));
  const std::string received = received_ ? received_(value) : lenient;
  // Three texts in three forms give up to nine patterns for one value; AddForm drops those that
  // are alike, so a plain "a-1" that converts to itself leaves one.
  for (const std::string& text : {value, lenient, received}) {
    AddForm(text, marker);
    AddForm(JsonEscaped(text, true), marker);
    AddForm(JsonEscaped(text, false), marker);
  }
}

void Secrets::AddForm(const std::string& form, const std::string& marker) {
  if (form.empty())
    return;
  // The first marker stays with a form: a value held under both keys is shown as "<auth hidden>",
  // since "auth" is looked up first.
  for (const Pattern& pattern : patterns_) {
    if (pattern.text == form)
      return;
  }
  patterns_.push_back({form, marker});
  first_bytes_[static_cast<unsigned char>(form[0])] = true;
  std::stable_sort(patterns_.begin(), patterns_.end(),
                   [](const Pattern& a, const Pattern& b) {
                     return a.text.size() > b.text.size();
                   });
}

}  // namespace host
