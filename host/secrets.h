#ifndef HOST_SECRETS_H_
#define HOST_SECRETS_H_

#include <string>
#include <vector>

#include <json/value.h>

namespace host {

// The values a data file holds under "auth" and "token", as a renderer would
// answer them, and the redaction of every occurrence of them in what the host
// prints.
class Secrets {
 public:
  Secrets() = default;
  Secrets(const Secrets&) = delete;
  Secrets& operator=(const Secrets&) = delete;

  // Adds the secrets of a data file with CONTENTS. Values seen before stay.
  void AddFromDataFile(const std::string& contents);
  // The same for the file at PATH; nothing when it cannot be read.
  void AddFromDataFileAt(const std::string& path);

  // TEXT with every occurrence of a secret, as it is or JSON-escaped,
  // replaced by a marker that names it: "<auth hidden>".
  std::string Redact(const std::string& text) const;
  // VALUE with every string and member name redacted.
  Json::Value Redact(const Json::Value& value) const;

 private:
  struct Pattern {
    std::string text;
    std::string marker;
  };

  void Add(const std::string& value, const std::string& name);

  // Longest first, so that a secret inside another one is not found first.
  std::vector<Pattern> patterns_;
};

}  // namespace host

#endif  // HOST_SECRETS_H_
