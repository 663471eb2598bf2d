// The checks at the top of every slot of ours, as libcef's own wrapper makes
// them: a C caller may pass null where the slot needs a value (|self|, a
// structure, a string, an out-parameter, an array with its count). The slot
// then answers its neutral value (0, false, null) without touching anything
// but the references it was handed, which it drops.
#ifndef CEF_BINDING_NULL_CHECKS_H_
#define CEF_BINDING_NULL_CHECKS_H_

#include <cstddef>

namespace cef_binding {

// Whether a null is reported: in debug builds, once a slot, on stderr.
#if defined(NDEBUG)
inline constexpr bool kReportsNulls = false;
#else
inline constexpr bool kReportsNulls = true;
#endif

// Reports that |slot| was given a null |parameter| (see kReportsNulls).
void ReportNull(const char* slot, const char* parameter) noexcept;

inline bool Present(const char*) {
  return true;
}

// True when every pointer, each after its parameter's name, is set;
// otherwise reports the first null one:
//   if (!Present(__func__, "self", self, "browser", browser)) return 0;
template <class... Rest>
bool Present(const char* slot,
             const char* parameter,
             const void* pointer,
             Rest... rest) {
  if (!pointer) {
    ReportNull(slot, parameter);
    return false;
  }
  return Present(slot, rest...);
}

// True when |array| holds |count| values: it may be null only when |count|
// is 0.
inline bool PresentArray(const char* slot,
                         const char* parameter,
                         const void* array,
                         size_t count) {
  if (!array && count > 0) {
    ReportNull(slot, parameter);
    return false;
  }
  return true;
}

// The same for an array of structures, none of which may be null either.
template <class Struct>
bool PresentArray(const char* slot,
                  const char* parameter,
                  Struct* const* array,
                  size_t count) {
  if (!PresentArray(slot, parameter, static_cast<const void*>(array), count)) {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!array[i]) {
      ReportNull(slot, parameter);
      return false;
    }
  }
  return true;
}

}  // namespace cef_binding

#endif  // CEF_BINDING_NULL_CHECKS_H_
