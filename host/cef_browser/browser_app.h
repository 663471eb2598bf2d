#ifndef HOST_CEF_BROWSER_BROWSER_APP_H_
#define HOST_CEF_BROWSER_BROWSER_APP_H_

#include "cef/binding/capi/app.h"
#include "include/cef_base.h"

namespace cef_browser {

class Channel;
class ChildProcessWatcher;

// The browser process's application: it keeps CEF off the GPU unless asked
// (with_gpu_process) and reports every sub-process CEF launches, with the
// --type CEF gave it, marking its command line for the watcher.
class BrowserApp : public CefBase {
 public:
  BrowserApp(Channel* channel,
             ChildProcessWatcher* watcher,
             bool with_gpu_process);
  BrowserApp(const BrowserApp&) = delete;
  BrowserApp& operator=(const BrowserApp&) = delete;

  // The structure cef_initialize takes, holding one reference.
  static cef_app_t* Wrap(CefRefPtr<BrowserApp> app);

  Channel* channel() const { return channel_; }
  ChildProcessWatcher* watcher() const { return watcher_; }
  bool with_gpu_process() const { return with_gpu_process_; }

 private:
  ~BrowserApp() override = default;

  Channel* const channel_;
  ChildProcessWatcher* const watcher_;
  const bool with_gpu_process_;

  IMPLEMENT_REFCOUNTING(BrowserApp);
};

}  // namespace cef_browser

#endif  // HOST_CEF_BROWSER_BROWSER_APP_H_
