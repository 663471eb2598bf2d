#include "render/bridge/relay_size.h"

#include <stdint.h>

namespace qel_cef {

namespace {

bool IsHighSurrogate(uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The length of TEXT in UTF-8, counted only until it exceeds LIMIT.
size_t Utf8SizeUpTo(const CefString& text, size_t limit) {
  const auto* units = text.c_str();
  const size_t length = text.length();
  size_t bytes = 0;
  for (size_t i = 0; i < length && bytes <= limit; ++i) {
    const uint32_t unit = static_cast<uint32_t>(units[i]);
    if (unit < 0x80) {
      bytes += 1;
    } else if (unit < 0x800) {
      bytes += 2;
    } else if (IsHighSurrogate(unit) && i + 1 < length &&
               IsLowSurrogate(static_cast<uint32_t>(units[i + 1]))) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;
    }
  }
  return bytes;
}

}  // namespace

size_t Utf8Size(const CefString& text) {
  return Utf8SizeUpTo(text, SIZE_MAX);
}

bool RelayFitsOneMessage(const CefString& name, const CefString& payload) {
  const size_t name_bytes = Utf8Size(name);
  if (name_bytes > kMaxRelayTextBytes)
    return false;
  const size_t room = kMaxRelayTextBytes - name_bytes;
  // A unit takes one to three bytes: the length alone decides most texts,
  // and a count stops once it is past the room.
  if (payload.length() > room)
    return false;
  if (payload.length() <= room / 3)
    return true;
  return Utf8SizeUpTo(payload, room) <= room;
}

}  // namespace qel_cef
