#ifndef STANDIN_RUNTIME_FRAME_H_
#define STANDIN_RUNTIME_FRAME_H_

#include <cstdint>

#include "include/cef_frame.h"

namespace standin {

// A frame that points back at its browser and at its script context without
// holding them: the browser owns the frame, and whoever owns the context sets
// and clears it.
class Frame : public CefFrame {
 public:
  Frame(int64_t id, bool is_main) : id_(id), is_main_(is_main) {}
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  void SetBrowser(CefBrowser* browser) { browser_ = browser; }
  void SetV8Context(CefV8Context* context) { context_ = context; }
  void SetURL(const CefString& url) { url_ = url; }

  // CefFrame methods. The stand-in's pages run script and load URLs only as
  // its channel's commands: ExecuteJavaScript and LoadURL do nothing.
  void ExecuteJavaScript(const CefString&, const CefString&, int) override {}
  void LoadURL(const CefString&) override {}
  int64_t GetIdentifier() override { return id_; }
  bool IsMain() override { return is_main_; }
  CefString GetURL() override { return url_; }
  CefRefPtr<CefBrowser> GetBrowser() override;
  CefRefPtr<CefV8Context> GetV8Context() override;

 private:
  const int64_t id_;
  const bool is_main_;
  CefBrowser* browser_ = nullptr;
  CefV8Context* context_ = nullptr;
  CefString url_;

  IMPLEMENT_REFCOUNTING(Frame);
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_FRAME_H_
