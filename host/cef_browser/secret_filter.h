#ifndef HOST_CEF_BROWSER_SECRET_FILTER_H_
#define HOST_CEF_BROWSER_SECRET_FILTER_H_

#include <set>
#include <string>

#include <json/value.h>

namespace cef_browser {

// Keeps the secret values a run has seen (what the data file held under
// "auth" and "token" at any time) out of what the browser process reports.
class SecretFilter {
 public:
  SecretFilter() = default;
  SecretFilter(const SecretFilter&) = delete;
  SecretFilter& operator=(const SecretFilter&) = delete;

  // Remembers SECRET for good; the empty string is no secret.
  void Add(const std::string& secret);

  // VALUE (a typed channel value) unchanged, or, for text that holds a
  // secret, {"type":"string","hidden":true,"length":BYTES}.
  Json::Value FilterValue(const Json::Value& value) const;

  // TEXT with every secret in it replaced by "(hidden)".
  std::string FilterText(const std::string& text) const;

 private:
  bool HoldsSecret(const std::string& text) const;

  std::set<std::string> secrets_;
};

}  // namespace cef_browser

#endif  // HOST_CEF_BROWSER_SECRET_FILTER_H_
