#ifndef STANDIN_TESTING_RECORDING_BROWSER_H_
#define STANDIN_TESTING_RECORDING_BROWSER_H_

#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "standin/runtime/frame.h"

namespace standin {

// One SendProcessMessage call as a RecordingBrowser saw it.
struct SentMessage {
  CefProcessId target;
  std::string name;
  // A copy of the argument list as it was at the time of the send.
  CefRefPtr<CefListValue> arguments;
  // False for a send that was made to fail.
  bool delivered;
};

// A browser that records every process message sent through it.
class RecordingBrowser : public CefBrowser {
 public:
  explicit RecordingBrowser(int id = 1);
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;

  // The next SendProcessMessage returns false (and is still recorded).
  void FailNextSend() { fail_next_send_ = true; }
  const std::vector<SentMessage>& sent() const { return sent_; }

  // CefBrowser methods. A renderer's browser has no host.
  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  int GetIdentifier() override { return id_; }
  bool IsPopup() override { return false; }
  CefRefPtr<CefFrame> GetMainFrame() override { return main_frame_.get(); }
  bool SendProcessMessage(CefProcessId target_process,
                          CefRefPtr<CefProcessMessage> message) override;

 private:
  ~RecordingBrowser() override;

  const int id_;
  const CefRefPtr<standin::Frame> main_frame_;
  bool fail_next_send_ = false;
  std::vector<SentMessage> sent_;

  IMPLEMENT_REFCOUNTING(RecordingBrowser);
};

}  // namespace standin

#endif  // STANDIN_TESTING_RECORDING_BROWSER_H_
