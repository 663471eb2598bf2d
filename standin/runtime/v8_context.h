#ifndef STANDIN_RUNTIME_V8_CONTEXT_H_
#define STANDIN_RUNTIME_V8_CONTEXT_H_

#include "include/cef_v8.h"

namespace standin {

// A script context of a frame; either may be null (a context that belongs to
// no browser). Invalidate drops both when the context is released.
class V8Context : public CefV8Context {
 public:
  V8Context(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame);
  V8Context(const V8Context&) = delete;
  V8Context& operator=(const V8Context&) = delete;

  void Invalidate();

  // CefV8Context methods.
  bool IsValid() override { return valid_; }
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_; }
  CefRefPtr<CefFrame> GetFrame() override { return frame_; }

 private:
  ~V8Context() override;

  bool valid_ = true;
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefFrame> frame_;

  IMPLEMENT_REFCOUNTING(V8Context);
};

// Makes |context| (possibly null: no context at all) the current context for
// its lifetime, and the entered one as well unless |entered| is given: script
// of |entered| calling a function of |context|. Scopes nest.
class CurrentContextScope {
 public:
  explicit CurrentContextScope(CefRefPtr<CefV8Context> context);
  CurrentContextScope(CefRefPtr<CefV8Context> context,
                      CefRefPtr<CefV8Context> entered);
  CurrentContextScope(const CurrentContextScope&) = delete;
  CurrentContextScope& operator=(const CurrentContextScope&) = delete;
  ~CurrentContextScope();

 private:
  CefRefPtr<CefV8Context> previous_;
  CefRefPtr<CefV8Context> previous_entered_;
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_V8_CONTEXT_H_
