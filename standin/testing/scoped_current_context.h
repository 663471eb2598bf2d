#ifndef STANDIN_TESTING_SCOPED_CURRENT_CONTEXT_H_
#define STANDIN_TESTING_SCOPED_CURRENT_CONTEXT_H_

#include <string>

#include "include/cef_v8.h"
#include "standin/runtime/v8_context.h"

namespace standin {

// Sets what CefV8Context::GetCurrentContext (and GetEnteredContext) return
// while it lives:
//   auto scope = ScopedCurrentContext::ForBrowser(browser);
class ScopedCurrentContext {
 public:
  // A valid context of |browser|'s main frame.
  static ScopedCurrentContext ForBrowser(CefRefPtr<CefBrowser> browser);
  // A valid context of a frame of |browser| whose document is at |url|.
  static ScopedCurrentContext ForFrame(CefRefPtr<CefBrowser> browser,
                                       const std::string& url);
  // The context of a frame at |url| whose function script of another frame
  // of |browser|, at |entered_url|, calls: the entered context is that
  // frame's.
  static ScopedCurrentContext ForFrameCalledFrom(
      CefRefPtr<CefBrowser> browser,
      const std::string& url,
      const std::string& entered_url);
  // No current context at all.
  static ScopedCurrentContext None();
  // A context whose GetBrowser and GetFrame are null.
  static ScopedCurrentContext WithoutBrowser();

  ScopedCurrentContext(const ScopedCurrentContext&) = delete;
  ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;
  ~ScopedCurrentContext();

  // The current context, null for None().
  CefRefPtr<CefV8Context> context() const { return context_; }

 private:
  ScopedCurrentContext(CefRefPtr<standin::V8Context> context,
                       CefRefPtr<standin::V8Context> entered);

  const CefRefPtr<standin::V8Context> context_;
  const CefRefPtr<standin::V8Context> entered_;
  const standin::CurrentContextScope scope_;
};

}  // namespace standin

#endif  // STANDIN_TESTING_SCOPED_CURRENT_CONTEXT_H_
