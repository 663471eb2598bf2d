/*
 * Keeps the current and the entered script context in two static slots, which the static
 * CefV8Context methods read. A CurrentContextScope moves the old pair into itself, installs the
 * new one and restores the old when destroyed, so scopes must end in the reverse order of their
 * creation.
 */
#include "standin/runtime/v8_context.h"

#include <utility>

namespace standin {
namespace {

// The current context of the renderer's main thread, the only thread that
// runs script.
CefRefPtr<CefV8Context>& CurrentContext() {
  static CefRefPtr<CefV8Context> current;
  return current;
}

CefRefPtr<CefV8Context>& EnteredContext() {
  static CefRefPtr<CefV8Context> entered;
  return entered;
}

}  // namespace

V8Context::V8Context(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame)
    : browser_(std::move(browser)), frame_(std::move(frame)) {}

V8Context::~V8Context() = default;

void V8Context::Invalidate() {
  // The object is reference-counted and may be held after its release; a holder then sees IsValid
  // false and a null browser and frame.
  valid_ = false;
  browser_ = nullptr;
  frame_ = nullptr;
}

CurrentContextScope::CurrentContextScope(CefRefPtr<CefV8Context> context)
    : CurrentContextScope(context, context) {}

CurrentContextScope::CurrentContextScope(CefRefPtr<CefV8Context> context,
                                         CefRefPtr<CefV8Context> entered)
    : previous_(std::move(CurrentContext())),
      previous_entered_(std::move(EnteredContext())) {
  CurrentContext() = std::move(context);
  EnteredContext() = std::move(entered);
}

CurrentContextScope::~CurrentContextScope() {
  CurrentContext() = std::move(previous_);
  EnteredContext() = std::move(previous_entered_);
}

}  // namespace standin

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  return standin::CurrentContext();
}

CefRefPtr<CefV8Context> CefV8Context::GetEnteredContext() {
  return standin::EnteredContext();
}

// Looks at the current slot alone, so a scope made with a null context counts as being in none.
bool CefV8Context::InContext() {
  return static_cast<bool>(standin::CurrentContext());
}
