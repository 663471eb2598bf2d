#include "render/bridge/relay_size.h"

#include "base/utf8.h"

namespace qel_cef {

size_t Utf8Size(const CefString& text) {
  return vorel::Utf8LengthLenient(text.c_str(), text.length());
}

bool RelayFitsOneMessage(const CefString& name, const CefString& payload) {
  const size_t name_bytes = Utf8Size(name);
  if (name_bytes > kMaxRelayTextBytes)
    return false;
  const size_t room = kMaxRelayTextBytes - name_bytes;
  // A unit takes one to three bytes: the length alone decides most texts.
  if (payload.length() > room)
    return false;
  if (payload.length() <= room / 3)
    return true;
  return Utf8Size(payload) <= room;
}

}  // namespace qel_cef
