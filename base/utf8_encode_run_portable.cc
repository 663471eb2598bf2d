// Integer code for any processor, the oldest 32-bit ones included: one unit
// at a time, with the room for a whole block checked once a block.

#include <cstddef>
#include <cstdint>

#include "base/utf8_encode_run.h"

namespace vorel {

namespace {

constexpr size_t kBlock = 8;
// Eight three-byte forms, or a pair's four bytes after seven.
constexpr size_t kBlockRoom = 3 * kBlock + 1;

}  // namespace

void EncodeUtf8Run(const char16_t*& input,
                   const char16_t* input_end,
                   unsigned char*& output,
                   unsigned char* output_end) {
  const char16_t* in = input;
  unsigned char* out = output;
  while (static_cast<size_t>(input_end - in) >= kBlock &&
         static_cast<size_t>(output_end - out) >= kBlockRoom) {
    const char16_t* const block_end = in + kBlock;
    while (in < block_end) {
      uint32_t code_point = *in;
      if (code_point < 0x80) {
        *out++ = static_cast<unsigned char>(code_point);
        ++in;
      } else if (code_point < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | code_point >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
        out += 2;
        ++in;
      } else if (code_point - 0xD800 >= 0x800) {
        out[0] = static_cast<unsigned char>(0xE0 | code_point >> 12);
        out[1] = static_cast<unsigned char>(0x80 | (code_point >> 6 & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
        out += 3;
        ++in;
      } else if (code_point <= 0xDBFF && input_end - in >= 2 &&
                 in[1] >= 0xDC00 && in[1] <= 0xDFFF) {
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (in[1] - 0xDC00);
        out[0] = static_cast<unsigned char>(0xF0 | code_point >> 18);
        out[1] = static_cast<unsigned char>(0x80 | (code_point >> 12 & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code_point >> 6 & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
        out += 4;
        in += 2;
      } else {
        input = in;
        output = out;
        return;
      }
    }
  }
  input = in;
  output = out;
}

}  // namespace vorel
