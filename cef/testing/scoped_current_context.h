#ifndef CEF_TESTING_SCOPED_CURRENT_CONTEXT_H_
#define CEF_TESTING_SCOPED_CURRENT_CONTEXT_H_

#include "cef/runtime/v8_context.h"
#include "include/cef_v8.h"

namespace cef_testing {

// Sets what CefV8Context::GetCurrentContext returns while it lives:
//   auto scope = ScopedCurrentContext::ForBrowser(browser);
class ScopedCurrentContext {
 public:
  // A valid context of |browser|'s main frame.
  static ScopedCurrentContext ForBrowser(CefRefPtr<CefBrowser> browser);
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
  explicit ScopedCurrentContext(CefRefPtr<cef_runtime::V8Context> context);

  const CefRefPtr<cef_runtime::V8Context> context_;
  const cef_runtime::CurrentContextScope scope_;
};

}  // namespace cef_testing

#endif  // CEF_TESTING_SCOPED_CURRENT_CONTEXT_H_
