#ifndef CEF_BINDING_NO_THROW_H_
#define CEF_BINDING_NO_THROW_H_

#include <utility>

namespace cef_binding {

// Reports on stderr, by the slot's name, an exception stopped at the
// boundary to CEF.
void ReportStoppedException(const char* slot) noexcept;

// Runs |body| and returns its result, or |fallback| when it throws: no
// exception may unwind into CEF, which is not C++ code.
template <class Result, class Body>
Result NoThrow(const char* slot, Result fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    ReportStoppedException(slot);
    return fallback;
  }
}

template <class Body>
void NoThrow(const char* slot, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
    ReportStoppedException(slot);
  }
}

}  // namespace cef_binding

#endif  // CEF_BINDING_NO_THROW_H_
