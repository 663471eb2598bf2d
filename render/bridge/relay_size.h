#ifndef RENDER_BRIDGE_RELAY_SIZE_H_
#define RENDER_BRIDGE_RELAY_SIZE_H_

#include <stddef.h>

#include "include/internal/cef_string.h"

namespace qel_cef {

// Chromium closes a renderer's channel, and so ends the renderer and every
// page in it, when one message exceeds 128 MiB. A relay's two strings travel
// in the message as UTF-8; the rest of the message (its header, the message
// name, the entries' types and lengths, the frame and request ids) and the
// channel reader's buffer take far less than the allowance kept for them.
constexpr size_t kMaxIpcMessageBytes = size_t{128} * 1024 * 1024;
constexpr size_t kRelayMessageAllowanceBytes = size_t{64} * 1024;
constexpr size_t kMaxRelayTextBytes =
    kMaxIpcMessageBytes - kRelayMessageAllowanceBytes;

// The length of TEXT in UTF-8 as Chromium converts it: an unpaired
// surrogate becomes U+FFFD, three bytes.
size_t Utf8Size(const CefString& text);

// Whether a "JsCallback" carrying NAME and PAYLOAD can reach the browser
// process: their UTF-8 lengths together are at most kMaxRelayTextBytes.
bool RelayFitsOneMessage(const CefString& name, const CefString& payload);

}  // namespace qel_cef

#endif  // RENDER_BRIDGE_RELAY_SIZE_H_
