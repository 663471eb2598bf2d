#ifndef BENCH_UTF8_PEERS_H_
#define BENCH_UTF8_PEERS_H_

#include <string>
#include <vector>

namespace bench {

// One implementation of the two conversions, either of which may be absent.
struct Converter {
  const char* name;
  std::u16string (*decode)(const std::string& text);
  std::string (*encode)(const std::u16string& text);
};

// Other libraries' conversions that the platform has, each called as the
// whole conversion of a string into a new string.
const std::vector<Converter>& Peers();

}  // namespace bench

#endif  // BENCH_UTF8_PEERS_H_
