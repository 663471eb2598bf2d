#include "cef/testing/fake_strings.h"

#include <cstring>

#include "cef/binding/capi/base.h"

namespace {

int live_allocations = 0;

void FreeUnits(char16_t* units) {
  delete[] units;
  --live_allocations;
}

}  // namespace

namespace cef_binding {

int LiveStringAllocations() {
  return live_allocations;
}

}  // namespace cef_binding

extern "C" {

void cef_string_utf16_clear(cef_string_utf16_t* str) {
  if (str->dtor && str->str) {
    str->dtor(str->str);
  }
  str->str = nullptr;
  str->length = 0;
  str->dtor = nullptr;
}

int cef_string_utf16_set(const char16_t* src,
                         size_t src_len,
                         cef_string_utf16_t* output,
                         int copy) {
  cef_string_utf16_clear(output);
  if (!copy) {
    output->str = const_cast<char16_t*>(src);
    output->length = src_len;
    return 1;
  }
  if (src && src_len > 0) {
    output->str = new char16_t[src_len + 1];
    ++live_allocations;
    std::memcpy(output->str, src, src_len * sizeof(char16_t));
    output->str[src_len] = 0;
    output->length = src_len;
    output->dtor = FreeUnits;
  }
  return 1;
}

cef_string_userfree_t cef_string_userfree_utf16_alloc(void) {
  ++live_allocations;
  return new cef_string_utf16_t{};
}

void cef_string_userfree_utf16_free(cef_string_userfree_t str) {
  cef_string_utf16_clear(str);
  delete str;
  --live_allocations;
}

}  // extern "C"
