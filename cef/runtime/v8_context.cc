/*
 * Keeps one process-wide reference to the context script runs in, which nested scopes swap in and
 * put back, so the static queries answer for the innermost scope. Scopes must end in reverse order
 * of creation, or a stale context comes back.
 */
#include "cef/runtime/v8_context.h"

#include <utility>

namespace cef_runtime {
namespace {

// The current context of the renderer's main thread, the only thread that
// runs script.
CefRefPtr<CefV8Context>& CurrentContext() {
  static CefRefPtr<CefV8Context> current;
  return current;
}

}  // namespace

V8Context::V8Context(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame)
    : browser_(std::move(browser)), frame_(std::move(frame)) {}

V8Context::~V8Context() = default;

void V8Context::Invalidate() {
  // Dropping both references means a context still held elsewhere no longer keeps its browser and
  // frame alive.
  valid_ = false;
  browser_ = nullptr;
  frame_ = nullptr;
}

CurrentContextScope::CurrentContextScope(CefRefPtr<CefV8Context> context)
    : previous_(std::move(CurrentContext())) {
  CurrentContext() = std::move(context);
}

CurrentContextScope::~CurrentContextScope() {
  CurrentContext() = std::move(previous_);
}

}  // namespace cef_runtime

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  return cef_runtime::CurrentContext();
}

bool CefV8Context::InContext() {
  return static_cast<bool>(cef_runtime::CurrentContext());
}
