/*
 * Turns the words of the command line into options by filling in the defaults first and then
 * letting each recognised word overwrite its field, so a repeated switch keeps its last value.
 * Words it doesn't know are passed over, and the first bad origins switch ends the reading with an
 * error.
 */
#include "host/cef_browser/browser_options.h"

namespace host {

namespace {

// Whether WORD is NAME followed by a value, set in VALUE.
bool ValueOf(const std::u16string& word,
             const std::u16string& name,
             std::u16string& value) {
  // A word shorter than the name compares unequal too. VALUE is untouched on a mismatch, which
  // lets the caller pass a field that holds its default.
  if (word.compare(0, name.size(), name) != 0)
    return false;
  value = word.substr(name.size());
  return true;
}

}  // namespace

bool ParseBrowserOptions(const std::vector<std::u16string>& words,
                         const std::u16string& folder,
                         BrowserOptions& options,
                         std::string& error) {
  options = BrowserOptions();
  options.subprocess_path = folder + u"render.exe";
  options.log_file = folder + u"cef_browser.log";
  for (const std::u16string& word : words) {
    std::u16string origins;
    // Switches without a value must match the whole word.
    if (word == u"--with-gpu-process") {
      options.with_gpu_process = true;
    } else if (word == u"--bridge-origins") {
      error = "--bridge-origins needs its origins: --bridge-origins=ORIGINS";
      return false;
    } else if (ValueOf(word, u"--bridge-origins=", origins)) {
      // The limit itself is accepted: 16384 units pass, 16385 don't.
      if (origins.size() > kMaxBridgeOriginsLength) {
        error = "--bridge-origins is " + std::to_string(origins.size()) +
                " characters long; a renderer's command line carries at "
                "most " +
                std::to_string(kMaxBridgeOriginsLength);
        return false;
      }
      options.bridge_origins = origins;
    } else if (!ValueOf(word, u"--subprocess-path=", options.subprocess_path)) {
      ValueOf(word, u"--log-file=", options.log_file);
    }
  }
  return true;
}

}  // namespace host
