#include "bench/utf8_peers.h"

namespace bench {

// The windows build measures its own conversions only.
const std::vector<Converter>& Peers() {
  static const std::vector<Converter> peers;
  return peers;
}

}  // namespace bench
