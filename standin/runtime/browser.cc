/*
 * Ties a browser to its main frame and passes its messages to the sink until Close clears it.
 */
#include "standin/runtime/browser.h"

namespace standin {

Browser::Browser(int id, MessageSink* sink)
    : id_(id), sink_(sink), main_frame_(new Frame(id, true)) {
  main_frame_->SetBrowser(this);
}

Browser::~Browser() {
  // Callers may still hold the reference-counted frame, so its link back is cleared.
  main_frame_->SetBrowser(nullptr);
}

bool Browser::SendProcessMessage(CefProcessId target_process,
                                 CefRefPtr<CefProcessMessage> message) {
  if (!sink_ || !message)
    return false;
  return sink_->Send(*this, target_process, message);
}

}  // namespace standin
