#ifndef RENDER_COMMON_PROCESS_MESSAGE_NAMES_H_
#define RENDER_COMMON_PROCESS_MESSAGE_NAMES_H_

namespace qel_cef {

// Names of the process messages that the renderer sends to the browser
// process.
inline constexpr char kFocusedNodeChangedMessage[] = "FocusedNodeChanged";
inline constexpr char kJsCallbackMessage[] = "JsCallback";

}  // namespace qel_cef

#endif  // RENDER_COMMON_PROCESS_MESSAGE_NAMES_H_
