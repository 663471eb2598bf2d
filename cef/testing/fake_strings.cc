/*
 * Implements CEF's string functions on the C++ heap and counts what they allocate. A copied or
 * converted string puts its new buffer in the output structure along with the destructor that
 * frees it and lowers the count. Clearing the structure therefore balances the allocation. A
 * userfree structure is counted apart from the buffer it may hold, so both must go before the
 * count returns to zero.
 */
#include "cef/testing/fake_strings.h"

#include <cstring>
#include <string>

#include "base/utf8.h"
#include "cef/binding/capi/base.h"

namespace {

int live_allocations = 0;
int conversions = 0;

void FreeUnits(char16_t* units) {
  delete[] units;
  --live_allocations;
}

void FreeBytes(char* bytes) {
  delete[] bytes;
  --live_allocations;
}

}  // namespace

namespace cef_binding {

int LiveStringAllocations() {
  return live_allocations;
}

int StringConversions() {
  return conversions;
}

}  // namespace cef_binding

extern "C" {

// A string without a destructor is borrowed: it is forgotten, not freed. Resetting the fields
// makes a second clear do nothing.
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
  // The clear above left dtor null, so src is never freed through output; it must outlive that
  // use.
  if (!copy) {
    output->str = const_cast<char16_t*>(src);
    output->length = src_len;
    return 1;
  }
  if (src && src_len > 0) {
    // Two units take a buffer of three, for the terminator, but give a length of 2. An empty
    // source leaves str null.
    output->str = new char16_t[src_len + 1];
    ++live_allocations;
    std::memcpy(output->str, src, src_len * sizeof(char16_t));
    output->str[src_len] = 0;
    output->length = src_len;
    output->dtor = FreeUnits;
  }
  return 1;
}

void cef_string_utf8_clear(cef_string_utf8_t* str) {
  if (str->dtor && str->str) {
    str->dtor(str->str);
  }
  str->str = nullptr;
  str->length = 0;
  str->dtor = nullptr;
}

// As the library converts: leniently, into a copy |output| owns.
int cef_string_utf8_to_utf16(const char* src,
                             size_t src_len,
                             cef_string_utf16_t* output) {
  ++conversions;
  const std::u16string converted = vorel::DecodeUtf8Lenient(src, src_len);
  return cef_string_utf16_set(converted.data(), converted.size(), output, 1);
}

int cef_string_utf16_to_utf8(const char16_t* src,
                             size_t src_len,
                             cef_string_utf8_t* output) {
  ++conversions;
  const std::string converted = vorel::EncodeUtf8Lenient(src, src_len);
  cef_string_utf8_clear(output);
  if (!converted.empty()) {
    output->str = new char[converted.size() + 1];
    ++live_allocations;
    std::memcpy(output->str, converted.data(), converted.size());
    output->str[converted.size()] = 0;
    output->length = converted.size();
    output->dtor = FreeBytes;
  }
  return 1;
}

cef_string_userfree_t cef_string_userfree_utf16_alloc(void) {
  ++live_allocations;
  return new cef_string_utf16_t{};
}

// A userfree string with a copied buffer lowers the count by two: one in the clear, one here.
void cef_string_userfree_utf16_free(cef_string_userfree_t str) {
  cef_string_utf16_clear(str);
  delete str;
  --live_allocations;
}

}  // extern "C"
