/*
 * Holds a set of secret strings and hides them in two ways: FilterValue replaces a whole typed
 * value, while FilterText cuts the secrets out of running text.
 */
#include "host/cef_browser/secret_filter.h"

namespace cef_browser {

void SecretFilter::Add(const std::string& secret) {
  // An empty string is found in every text, so storing it would hide them all.
  if (!secret.empty())
    secrets_.insert(secret);
}

Json::Value SecretFilter::FilterValue(const Json::Value& value) const {
  // On a const value a missing member reads as null, so untyped values fall through unchanged.
  const Json::Value& text = value["value"];
  if (value["type"] != "string" || !text.isString() ||
      !HoldsSecret(text.asString())) {
    return value;
  }
  Json::Value hidden(Json::objectValue);
  hidden["type"] = "string";
  hidden["hidden"] = true;
  hidden["length"] = static_cast<Json::UInt64>(text.asString().size());
  return hidden;
}

std::string SecretFilter::FilterText(const std::string& text) const {
  std::string filtered;
  for (size_t at = 0; at < text.size();) {
    // The longest secret starting here, so that one inside another leaves
    // no part behind.
    size_t longest = 0;
    // The set is not sorted by length, so each secret is tried.
    for (const std::string& secret : secrets_) {
      if (secret.size() > longest && text.compare(at, secret.size(), secret) == 0)
        longest = secret.size();
    }
    if (longest > 0) {
      // The replacement goes only to the output and is never scanned itself.
      filtered += "(hidden)";
      at += longest;
    } else {
      filtered += text[at++];
    }
  }
  return filtered;
}

bool SecretFilter::HoldsSecret(const std::string& text) const {
  for (const std::string& secret : secrets_) {
    if (text.find(secret) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace cef_browser
