#ifndef CEF_BINDING_TESTING_FAKE_STRINGS_H_
#define CEF_BINDING_TESTING_FAKE_STRINGS_H_

// The string exports of libcef for test programs (fake_strings.cc defines
// them): they allocate and free as the library does and count what is
// still allocated.
namespace cef_binding_testing {

// Buffers and userfree structures allocated and not yet freed.
int LiveStringAllocations();

// Calls of the UTF-8 conversions so far.
int StringConversions();

}  // namespace cef_binding_testing

#endif  // CEF_BINDING_TESTING_FAKE_STRINGS_H_
