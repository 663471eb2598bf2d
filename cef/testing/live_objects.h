#ifndef CEF_TESTING_LIVE_OBJECTS_H_
#define CEF_TESTING_LIVE_OBJECTS_H_

#include <string>

#include "cef/binding/live_objects.h"

namespace cef_binding {

// The binding's live wrappers as DescribeLiveObjects writes them: "none"
// when every one is gone.
inline std::string LiveObjects() {
  char text[1024];
  cef_binding::DescribeLiveObjects(text, sizeof(text));
  return text;
}

}  // namespace cef_binding

#endif  // CEF_TESTING_LIVE_OBJECTS_H_
