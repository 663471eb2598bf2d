#include "render/bridge/relay_size.h"

#include "base/utf8.h"

namespace qel_cef {

size_t Utf8Size(const CefString& text) {
  return vorel::Utf8LengthLenient(text.c_str(), text.length());
}

bool RelayFitsOneMessage(const CefString& name, const CefString& payload) {
  const size_t name_bytes = Utf8Size(name);
  return name_bytes <= kMaxRelayTextBytes &&
         Utf8Size(payload) <= kMaxRelayTextBytes - name_bytes;
}

}  // namespace qel_cef
