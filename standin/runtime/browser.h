#ifndef STANDIN_RUNTIME_BROWSER_H_
#define STANDIN_RUNTIME_BROWSER_H_

#include "include/cef_browser.h"
#include "standin/runtime/frame.h"

namespace standin {

// Where a browser's process messages go.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Returns whether the message was delivered.
  virtual bool Send(CefBrowser& browser,
                    CefProcessId target,
                    CefRefPtr<CefProcessMessage> message) = 0;
};

// A browser with one main frame whose messages go to a sink. Once closed,
// every send fails.
class Browser : public CefBrowser {
 public:
  Browser(int id, MessageSink* sink);
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  void Close() { sink_ = nullptr; }
  Frame& main_frame() { return *main_frame_; }

  // CefBrowser methods. A renderer's browser has no host.
  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  int GetIdentifier() override { return id_; }
  bool IsPopup() override { return false; }
  CefRefPtr<CefFrame> GetMainFrame() override { return main_frame_.get(); }
  bool SendProcessMessage(CefProcessId target_process,
                          CefRefPtr<CefProcessMessage> message) override;

 private:
  ~Browser() override;

  const int id_;
  MessageSink* sink_;
  const CefRefPtr<Frame> main_frame_;

  IMPLEMENT_REFCOUNTING(Browser);
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_BROWSER_H_
