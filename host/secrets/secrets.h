#ifndef HOST_SECRETS_SECRETS_H_
#define HOST_SECRETS_SECRETS_H_

#include <stdint.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "host/secrets/file_stamp.h"

namespace host {

// The values a data file holds under "auth" and "token", found by
// render/store's own lookup, and the redaction of every occurrence of them
// in what the test tools print: render-host and the real browser process
// alike. Each value is hidden as it is stored, as a page receives it (CEF's
// conversion puts U+FFFD in place of bytes that are not UTF-8) and in the
// JSON-escaped forms of these; transforms a page makes of it (reversed,
// re-encoded, cut) are not.
class Secrets {
 public:
  // The text of the CefString a renderer makes of a stored value.
  using ReceivedForm = std::string (*)(const std::string& stored);

  // A page receives a value as the stand-in converts it (base's lenient
  // policy) and, where RECEIVED is given, as that says: the real browser
  // process gives libcef's own conversion, which treats some ill-formed
  // sequences otherwise.
  explicit Secrets(ReceivedForm received = nullptr);
  Secrets(const Secrets&) = delete;
  Secrets& operator=(const Secrets&) = delete;

  // Adds the secrets of a data file with CONTENTS. Values seen before stay.
  void AddFromDataFile(const std::string& contents);

  // Watches the data file at PATH (and refreshes): each Refresh learns its
  // values again if it may have changed since the last one.
  void WatchDataFile(const std::u16string& path);
  // Reads the watched file when its stamp changed, or when it changed so
  // recently that a change within the file system's clock tick could hide
  // behind the same stamp; otherwise costs one look at the file's stamp.
  void Refresh();

  // TEXT with every occurrence of a secret replaced by a marker that names
  // it: "<auth hidden>". One pass over TEXT, whatever the number of secrets.
  std::string Redact(const std::string& text) const;
  // Whether TEXT holds a secret.
  bool Holds(std::string_view text) const;
  // VALUE with every string and member name redacted; what holds no secret
  // is left as it is.
  Json::Value Redact(Json::Value value) const;

 private:
  struct Pattern {
    std::string text;
    std::string marker;
  };

  void Add(const std::string& value, const std::string& name);
  void AddForm(const std::string& form, const std::string& marker);
  // Where the first secret in the SIZE bytes at TEXT begins, from FROM on,
  // with the pattern found there; npos when none does.
  size_t Find(const char* text,
              size_t size,
              size_t from,
              const Pattern** found) const;
  void RedactInPlace(Json::Value& value) const;

  // Longest first, so that a secret inside another one is not found first.
  std::vector<Pattern> patterns_;
  // Whether a pattern begins with the byte.
  std::array<bool, 256> first_bytes_ = {};

  const ReceivedForm received_;
  std::u16string watched_path_;
  FileStamp watched_stamp_;
  int64_t last_read_ns_ = 0;
};

}  // namespace host

#endif  // HOST_SECRETS_SECRETS_H_
