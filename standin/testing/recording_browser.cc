/*
 * Stands in for a browser by logging sends; it owns its main frame, whose back link the destructor
 * clears because the frame may live longer.
 */
#include "standin/testing/recording_browser.h"

#include "standin/runtime/list_value.h"

namespace standin {

RecordingBrowser::RecordingBrowser(int id)
    : id_(id), main_frame_(new standin::Frame(id, true)) {
  main_frame_->SetBrowser(this);
}

RecordingBrowser::~RecordingBrowser() {
  main_frame_->SetBrowser(nullptr);
}

bool RecordingBrowser::SendProcessMessage(
    CefProcessId target_process,
    CefRefPtr<CefProcessMessage> message) {
  if (!message)
    return false;
  // A null message returned earlier, so it leaves a requested failure pending.
  const bool delivered = !fail_next_send_;
  fail_next_send_ = false;
  sent_.push_back({target_process, message->GetName().ToString(),
                   standin::CopyList(message->GetArgumentList()), delivered});
  return delivered;
}

}  // namespace standin
