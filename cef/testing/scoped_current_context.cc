/*
 * Makes a chosen V8 context, or none, current for as long as the returned object lives, and
 * invalidates that context when the object is destroyed.
 */
#include "cef/testing/scoped_current_context.h"

namespace cef_testing {

ScopedCurrentContext ScopedCurrentContext::ForBrowser(
    CefRefPtr<CefBrowser> browser) {
  // A null browser still gets a context, with a null frame; only None() goes without one.
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  return ScopedCurrentContext(new cef_runtime::V8Context(browser, frame));
}

ScopedCurrentContext ScopedCurrentContext::None() {
  return ScopedCurrentContext(nullptr);
}

ScopedCurrentContext ScopedCurrentContext::WithoutBrowser() {
  return ScopedCurrentContext(new cef_runtime::V8Context(nullptr, nullptr));
}

ScopedCurrentContext::ScopedCurrentContext(
    CefRefPtr<cef_runtime::V8Context> context)
    : context_(context), scope_(context) {}

ScopedCurrentContext::~ScopedCurrentContext() {
  // The context is released with the scope: nothing may use it after.
  if (context_)
    context_->Invalidate();
}

}  // namespace cef_testing
