#include "standin/testing/scoped_current_context.h"

#include "standin/runtime/frame.h"

namespace cef_testing {

namespace {

// A context of a new child frame of |browser| at |url|.
CefRefPtr<cef_runtime::V8Context> FrameContext(CefRefPtr<CefBrowser> browser,
                                               const std::string& url) {
  CefRefPtr<cef_runtime::Frame> frame = new cef_runtime::Frame(2, false);
  frame->SetBrowser(browser.get());
  frame->SetURL(url);
  return new cef_runtime::V8Context(browser, frame.get());
}

}  // namespace

ScopedCurrentContext ScopedCurrentContext::ForBrowser(
    CefRefPtr<CefBrowser> browser) {
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  CefRefPtr<cef_runtime::V8Context> context =
      new cef_runtime::V8Context(browser, frame);
  return ScopedCurrentContext(context, context);
}

ScopedCurrentContext ScopedCurrentContext::ForFrame(
    CefRefPtr<CefBrowser> browser,
    const std::string& url) {
  CefRefPtr<cef_runtime::V8Context> context = FrameContext(browser, url);
  return ScopedCurrentContext(context, context);
}

ScopedCurrentContext ScopedCurrentContext::ForFrameCalledFrom(
    CefRefPtr<CefBrowser> browser,
    const std::string& url,
    const std::string& entered_url) {
  return ScopedCurrentContext(FrameContext(browser, url),
                              FrameContext(browser, entered_url));
}

ScopedCurrentContext ScopedCurrentContext::None() {
  return ScopedCurrentContext(nullptr, nullptr);
}

ScopedCurrentContext ScopedCurrentContext::WithoutBrowser() {
  CefRefPtr<cef_runtime::V8Context> context =
      new cef_runtime::V8Context(nullptr, nullptr);
  return ScopedCurrentContext(context, context);
}

ScopedCurrentContext::ScopedCurrentContext(
    CefRefPtr<cef_runtime::V8Context> context,
    CefRefPtr<cef_runtime::V8Context> entered)
    : context_(context), entered_(entered), scope_(context, entered) {}

ScopedCurrentContext::~ScopedCurrentContext() {
  // The contexts are released with the scope: nothing may use them after.
  if (context_)
    context_->Invalidate();
  if (entered_)
    entered_->Invalidate();
}

}  // namespace cef_testing
