// Integer code for any processor, the oldest 32-bit ones included: ASCII
// runs a word at a time, other text one character at a time while the room
// for any form is left.

#include <cstddef>
#include <cstdint>

#include "base/utf8_encode_run.h"

namespace vorel {

namespace {

// The longest form, a pair's.
constexpr size_t kFormRoom = 4;

}  // namespace

void EncodeUtf8Run(const char16_t*& input,
                   const char16_t* input_end,
                   unsigned char*& output,
                   unsigned char* output_end) {
  const char16_t* in = input;
  unsigned char* out = output;
  while (in < input_end && static_cast<size_t>(output_end - out) >= kFormRoom) {
    uint32_t code_point = *in;
    if (code_point < 0x80) {
      NarrowAsciiRun(in, input_end, out, output_end);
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
    } else if (code_point <= 0xDBFF && input_end - in >= 2 && in[1] >= 0xDC00 &&
               in[1] <= 0xDFFF) {
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (in[1] - 0xDC00);
      PutFourByteForm(code_point, out);
      out += 4;
      in += 2;
    } else {
      break;
    }
  }
  input = in;
  output = out;
}

}  // namespace vorel
