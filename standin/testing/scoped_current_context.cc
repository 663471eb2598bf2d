/*
 * Builds contexts for the factories and makes them current through the scope_ member, until the
 * destructor invalidates them. The class can be neither copied nor moved, so each factory
 * constructs its result directly in the caller's variable.
 */
#include "standin/testing/scoped_current_context.h"

#include "standin/runtime/frame.h"

namespace standin {

namespace {

// A context of a new child frame of |browser| at |url|.
CefRefPtr<standin::V8Context> FrameContext(CefRefPtr<CefBrowser> browser,
                                           const std::string& url) {
  // Each call makes a separate non-main frame with the same identifier, 2, so the two frames of
  // ForFrameCalledFrom differ as objects and by URL, not by identifier.
  CefRefPtr<standin::Frame> frame = new standin::Frame(2, false);
  frame->SetBrowser(browser.get());
  frame->SetURL(url);
  return new standin::V8Context(browser, frame.get());
}

}  // namespace

ScopedCurrentContext ScopedCurrentContext::ForBrowser(
    CefRefPtr<CefBrowser> browser) {
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  CefRefPtr<standin::V8Context> context =
      new standin::V8Context(browser, frame);
  return ScopedCurrentContext(context, context);
}

ScopedCurrentContext ScopedCurrentContext::ForFrame(
    CefRefPtr<CefBrowser> browser,
    const std::string& url) {
  CefRefPtr<standin::V8Context> context = FrameContext(browser, url);
  return ScopedCurrentContext(context, context);
}

ScopedCurrentContext ScopedCurrentContext::ForFrameCalledFrom(
    CefRefPtr<CefBrowser> browser,
    const std::string& url,
    const std::string& entered_url) {
  // The first context is the current one, the second the entered one; the other factories pass the
  // same value for both.
  return ScopedCurrentContext(FrameContext(browser, url),
                              FrameContext(browser, entered_url));
}

ScopedCurrentContext ScopedCurrentContext::None() {
  return ScopedCurrentContext(nullptr, nullptr);
}

ScopedCurrentContext ScopedCurrentContext::WithoutBrowser() {
  CefRefPtr<standin::V8Context> context =
      new standin::V8Context(nullptr, nullptr);
  return ScopedCurrentContext(context, context);
}

ScopedCurrentContext::ScopedCurrentContext(
    CefRefPtr<standin::V8Context> context,
    CefRefPtr<standin::V8Context> entered)
    : context_(context), entered_(entered), scope_(context, entered) {}

ScopedCurrentContext::~ScopedCurrentContext() {
  // The contexts are released with the scope: nothing may use them after.
  if (context_)
    context_->Invalidate();
  // Usually the same context as above, which is then invalidated twice. This body runs before
  // scope_ is destroyed, so the contexts become invalid while still current.
  if (entered_)
    entered_->Invalidate();
}

}  // namespace standin
