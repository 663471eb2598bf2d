/*
 * Reduces origins to one normal text form, so that deciding whether a page is on the list is a
 * plain string comparison. The BridgeOrigins constructor puts each entry of a comma-separated
 * value through Origin and keeps the results in origins_; Allows puts a frame's URL through the
 * same function and looks for an equal string. Origin cuts the text up and has Scheme, Host and
 * Port check and normalise the pieces. Each of them returns no value for what it cannot accept,
 * and no value ends as a refusal.
 */
#include "render/bridge/bridge_origins.h"

#include <algorithm>
#include <optional>

namespace qel_cef {

namespace {

constexpr char kFileOrigin[] = "file://";

// Schemes whose URLs never carry an origin of their own.
constexpr const char* kOpaqueSchemes[] = {"about", "blob", "data", "filesystem",
                                          "javascript"};

struct DefaultPort {
  const char* scheme;
  const char* port;
};
constexpr DefaultPort kDefaultPorts[] = {{"http", "80"},
                                         {"https", "443"},
                                         {"ws", "80"},
                                         {"wss", "443"},
                                         {"ftp", "21"}};

// Whether |text| is an entry of the list (which must be an origin alone) or
// the URL of a frame's document (whose user-info and path are ignored).
enum class Form { kEntry, kUrl };

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), Lower);
  return text;
}

// Only the form is checked, not whether the scheme is known: "localhost:8080" gives "localhost",
// which Origin then turns down because no "//" follows.
std::optional<std::string> Scheme(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string::npos || !IsAlpha(text[0]))
    return std::nullopt;
  for (size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
      return std::nullopt;
  }
  return LowerCase(text.substr(0, colon));
}

// A host name (ASCII: IDN hosts are written in punycode) or a bracketed IPv6
// address, in lower case.
std::optional<std::string> Host(const std::string& host) {
  if (host.empty())
    return std::nullopt;
  const bool ipv6 = host.front() == '[';
  // At least one character must stand between the brackets; the loop below skips both brackets.
  if (ipv6 && (host.size() < 3 || host.back() != ']'))
    return std::nullopt;
  for (size_t i = ipv6 ? 1 : 0; i < host.size() - (ipv6 ? 1 : 0); ++i) {
    const char c = Lower(host[i]);
    const bool allowed =
        ipv6 ? IsDigit(c) || (c >= 'a' && c <= 'f') || c == ':' || c == '.'
             : IsDigit(c) || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
                   c == '_';
    if (!allowed)
      return std::nullopt;
  }
  return LowerCase(host);
}

// The port as the origin shows it: empty for none or the scheme's default.
std::optional<std::string> Port(const std::string& scheme,
                                const std::string& port) {
  // Digits alone, five at most, keep std::stoul from throwing. An empty port passes this test and
  // is handled next.
  if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit))
    return std::nullopt;
  if (port.empty())
    return std::string();
  const unsigned long number = std::stoul(port);
  if (number > 65535)
    return std::nullopt;
  // Going through the number drops leading zeros, so "0443" under https becomes "443" and then
  // counts as the default.
  const std::string shown = std::to_string(number);
  for (const DefaultPort& known : kDefaultPorts) {
    if (scheme == known.scheme && shown == known.port)
      return std::string();
  }
  return shown;
}

// "scheme://host[:port]" of |text|, normalised; none when |text| has no
// origin of its own or, as an entry, is not an origin alone.
std::optional<std::string> Origin(const std::string& text, Form form) {
  const std::optional<std::string> scheme = Scheme(text);
  if (!scheme)
    return std::nullopt;
  for (const char* opaque : kOpaqueSchemes) {
    if (*scheme == opaque)
      return std::nullopt;
  }
  // Lower-casing keeps the length, so this index is just past the colon in the original text.
  const size_t start = scheme->size() + 1;
  if (text.compare(start, 2, "//") != 0)
    return std::nullopt;
  const size_t authority_start = start + 2;
  const size_t authority_end = text.find_first_of("/?#", authority_start);
  const std::string rest =
      authority_end == std::string::npos ? "" : text.substr(authority_end);
  if (form == Form::kEntry && !rest.empty() && rest != "/")
    return std::nullopt;
  std::string authority =
      text.substr(authority_start, authority_end - authority_start);
  // All file: URLs share one origin, whatever their path or host, so a single file entry admits
  // every one of them.
  if (*scheme == "file") {
    if (form == Form::kEntry && !authority.empty())
      return std::nullopt;
    return std::string(kFileOrigin);
  }
  // The last "@" ends the user-info, so in "a@b@c" the host is "c".
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) {
    if (form == Form::kEntry)
      return std::nullopt;
    authority.erase(0, at + 1);
  }
  // A colon inside the brackets belongs to the IPv6 address: "[::1]" has no port, while
  // "[::1]:8080" has 8080.
  const size_t bracket = authority.rfind(']');
  size_t colon = authority.rfind(':');
  if (bracket != std::string::npos && colon < bracket)
    colon = std::string::npos;
  const std::optional<std::string> host = Host(authority.substr(0, colon));
  const std::optional<std::string> port = Port(
      *scheme, colon == std::string::npos ? "" : authority.substr(colon + 1));
  if (!host || !port)
    return std::nullopt;
  return *scheme + "://" + *host + (port->empty() ? "" : ":" + *port);
}

}  // namespace

// One bad entry empties the whole list, and then nothing is allowed. Blanks are not trimmed, so a
// space after a comma makes the next entry bad, as does a trailing comma.
BridgeOrigins::BridgeOrigins(const std::string& switch_value) {
  size_t start = 0;
  while (true) {
    const size_t comma = switch_value.find(',', start);
    const std::optional<std::string> origin =
        Origin(switch_value.substr(start, comma - start), Form::kEntry);
    if (!origin) {
      origins_.clear();
      return;
    }
    origins_.push_back(*origin);
    if (comma == std::string::npos)
      return;
    start = comma + 1;
  }
}

bool BridgeOrigins::Allows(const std::string& url) const {
  const std::optional<std::string> origin = Origin(url, Form::kUrl);
  return origin &&
         std::find(origins_.begin(), origins_.end(), *origin) != origins_.end();
}

// The entered URL must be on the list in every case. The current one may also be an about: page,
// which has no origin and so would fail Allows.
bool BridgeOrigins::AllowsCall(const std::string& entered_url,
                               const std::string& current_url) const {
  return Allows(entered_url) &&
         (current_url == entered_url || Allows(current_url) ||
          Scheme(current_url) == "about");
}

}  // namespace qel_cef
