#ifndef RENDER_BRIDGE_BRIDGE_ORIGINS_H_
#define RENDER_BRIDGE_BRIDGE_ORIGINS_H_

#include <string>
#include <vector>

namespace qel_cef {

// The switch a browser process adds to renderers' command lines to limit the
// bridge to frames of the listed origins.
inline constexpr char kBridgeOriginsSwitch[] = "bridge-origins";

// The origins whose frames get the bridge: "scheme://host[:port]" entries
// separated by commas, compared as the web does (scheme and host in lower
// case, the scheme's default port dropped); "file://" stands for every file:
// URL. A value with an entry that is not such an origin allows nothing.
class BridgeOrigins {
 public:
  explicit BridgeOrigins(const std::string& switch_value);

  // Whether a frame whose document is at |url| gets the bridge. Frames
  // without an origin of their own (about:, data:, blob:, ...) never do.
  bool Allows(const std::string& url) const;

  // Whether script that began in a frame at |entered_url| may call the
  // bridge of a frame at |current_url|: the first must be allowed, and the
  // second too unless it is an about: frame (about:blank, about:srcdoc),
  // whose document has the origin of the frame that made it.
  bool AllowsCall(const std::string& entered_url,
                  const std::string& current_url) const;

 private:
  // Normalised origins, "scheme://host[:port]", or "file://".
  std::vector<std::string> origins_;
};

}  // namespace qel_cef

#endif  // RENDER_BRIDGE_BRIDGE_ORIGINS_H_
