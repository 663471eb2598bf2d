#ifndef HOST_CEF_BROWSER_BROWSER_APP_H_
#define HOST_CEF_BROWSER_BROWSER_APP_H_

#include <optional>
#include <string>

#include "include/cef_app.h"

namespace host {

class BrowserChannel;
class ChildProcessWatcher;

// The browser process's application: it keeps CEF off the GPU unless asked
// (with_gpu_process), reports every sub-process CEF launches, with the
// --type CEF gave it, marking its command line for the watcher, and gives
// renderers --bridge-origins when asked.
class BrowserApp : public CefApp, public CefBrowserProcessHandler {
 public:
  BrowserApp(BrowserChannel* channel,
             ChildProcessWatcher* watcher,
             bool with_gpu_process,
             std::optional<std::u16string> bridge_origins);
  BrowserApp(const BrowserApp&) = delete;
  BrowserApp& operator=(const BrowserApp&) = delete;

  // CefApp methods.
  void OnBeforeCommandLineProcessing(
      const CefString& process_type,
      CefRefPtr<CefCommandLine> command_line) override;
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override {
    return this;
  }

  // CefBrowserProcessHandler methods.
  void OnBeforeChildProcessLaunch(
      CefRefPtr<CefCommandLine> command_line) override;

 private:
  ~BrowserApp() override = default;

  BrowserChannel* const channel_;
  ChildProcessWatcher* const watcher_;
  const bool with_gpu_process_;
  const std::optional<std::u16string> bridge_origins_;

  IMPLEMENT_REFCOUNTING(BrowserApp);
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_BROWSER_APP_H_
