#ifndef CEF_TESTING_FAKE_STRINGS_H_
#define CEF_TESTING_FAKE_STRINGS_H_

// The string exports of libcef for test programs (fake_strings.cc defines
// them): they allocate and free as the library does and count what is
// still allocated.
namespace cef_binding {

// Buffers and userfree structures allocated and not yet freed.
int LiveStringAllocations();

}  // namespace cef_binding

#endif  // CEF_TESTING_FAKE_STRINGS_H_
