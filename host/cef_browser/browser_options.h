#ifndef HOST_CEF_BROWSER_BROWSER_OPTIONS_H_
#define HOST_CEF_BROWSER_BROWSER_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

namespace host {

// The browser process's command line:
//   cef_browser.exe [--subprocess-path=PATH] [--with-gpu-process]
//                   [--log-file=PATH] [--bridge-origins=ORIGINS]
struct BrowserOptions {
  std::u16string subprocess_path;
  std::u16string log_file;
  bool with_gpu_process = false;
  // Handed on to every renderer.
  std::optional<std::u16string> bridge_origins;
};

// The longest --bridge-origins value, in UTF-16 units, that the command line
// of a renderer (at most 32767 units with CEF's own switches) carries.
inline constexpr size_t kMaxBridgeOriginsLength = 16384;

// Reads WORDS, the command line without the program, into OPTIONS, whose
// defaults are the files beside the program in FOLDER (ending in a
// separator): render.exe, cef_browser.log. False with ERROR for a
// --bridge-origins that cannot be handed on as given: one without a value
// (which would leave every frame its bridge) or one too long.
bool ParseBrowserOptions(const std::vector<std::u16string>& words,
                         const std::u16string& folder,
                         BrowserOptions& options,
                         std::string& error);

}  // namespace host

#endif  // HOST_CEF_BROWSER_BROWSER_OPTIONS_H_
