#ifndef CEF_INCLUDE_CEF_BASE_H_
#define CEF_INCLUDE_CEF_BASE_H_

#include <atomic>
#include <cstdint>

#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/internal/cef_types_wrappers.h"
#if defined(_WIN32)
#include "include/internal/cef_win.h"
#else
#include "include/internal/cef_linux.h"
#endif

// The reference-counted root of every CEF interface. Objects live on the heap
// and are destroyed by the Release that drops their last reference.
class CefBase {
 public:
  virtual void AddRef() const = 0;
  // Returns true when this call dropped the last reference and destroyed the
  // object.
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBase() = default;
};

// Implements CefBase for ClassName with one atomic count that starts at 0.
// Placed last in the class's private section.
#define IMPLEMENT_REFCOUNTING(ClassName)                               \
 public:                                                               \
  void AddRef() const override {                                       \
    ref_count_.fetch_add(1, std::memory_order_relaxed);                \
  }                                                                    \
  bool Release() const override {                                      \
    if (ref_count_.fetch_sub(1, std::memory_order_acq_rel) - 1 == 0) { \
      delete this;                                                     \
      return true;                                                     \
    }                                                                  \
    return false;                                                      \
  }                                                                    \
  bool HasOneRef() const override {                                    \
    return ref_count_.load(std::memory_order_relaxed) == 1;            \
  }                                                                    \
                                                                       \
 private:                                                              \
  mutable std::atomic<int32_t> ref_count_ {                            \
    0                                                                  \
  }

#endif  // CEF_INCLUDE_CEF_BASE_H_
