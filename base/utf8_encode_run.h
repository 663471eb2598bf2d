#ifndef BASE_UTF8_ENCODE_RUN_H_
#define BASE_UTF8_ENCODE_RUN_H_

// Encoding of runs of UTF-16 text into UTF-8 many units at a time: the
// units outside the surrogates, each a whole character, and the surrogate
// pairs among them.

#include <cstddef>
#include <cstdint>

#include "base/utf8_ascii.h"

namespace vorel {

// Narrows the ASCII run at |in| into |out| as far as both buffers allow and
// advances both cursors past it.
inline void NarrowAsciiRun(const char16_t*& in,
                           const char16_t* input_end,
                           unsigned char*& out,
                           const unsigned char* output_end) {
  const size_t input_left = static_cast<size_t>(input_end - in);
  const size_t output_left = static_cast<size_t>(output_end - out);
  const size_t run = NarrowAscii(
      in, input_left < output_left ? input_left : output_left, out);
  in += run;
  out += run;
}

// Writes the four-byte form of the supplementary |code_point| at |out|.
inline void PutFourByteForm(uint32_t code_point, unsigned char* out) {
  out[0] = static_cast<unsigned char>(0xF0 | code_point >> 18);
  out[1] = static_cast<unsigned char>(0x80 | (code_point >> 12 & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | (code_point >> 6 & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
}

// Encodes from |input| into |output| as far as the text can be taken many
// units at a time. Stops before an unpaired surrogate, and may stop before
// any surrogate and near the end of the input or of the buffer, leaving the
// rest to a step that takes one character at a time; never splits a pair.
// Bytes written past the output cursor are scratch, never past
// |output_end|. Advances both cursors past what it converted.
void EncodeUtf8Run(const char16_t*& input,
                   const char16_t* input_end,
                   unsigned char*& output,
                   unsigned char* output_end);

}  // namespace vorel

#endif  // BASE_UTF8_ENCODE_RUN_H_
