// The portable variant: integer code for any processor, the oldest 32-bit
// ones included. ASCII runs four elements at a time, tested as one 32-bit
// word; other text one character at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/utf8_fast_steps.h"
#include "base/utf8_steps.h"

namespace vorel {
namespace portable {
namespace {

// Elements tested at once: four bytes fill one 32-bit word, four UTF-16 units fill two.
constexpr size_t kBlock = 4;
// The longest form, a pair's.
constexpr size_t kFormRoom = 4;

// Copies the leading ASCII units of |input| as bytes and returns how many there are, 0 if the
// first is not ASCII. Writes nothing past the returned length. |count| must lie within both
// buffers.
size_t NarrowAscii(const char16_t* input, size_t count, unsigned char* output) {
  size_t done = 0;
  for (; count - done >= kBlock; done += kBlock) {
    uint32_t words[2];
    // Copied with memcpy because |input| + |done| need not be aligned for a 32-bit load.
    std::memcpy(words, input + done, sizeof(words));
    // Tests bits 7 to 15 of all four units. A unit of U+00E9 leaves 0x80 under the mask and ends
    // the blocks. The mask is the same in both halves of a word, so byte order does not matter.
    if ((words[0] | words[1]) & 0xFF80FF80u)
      break;
    output[done] = static_cast<unsigned char>(input[done]);
    output[done + 1] = static_cast<unsigned char>(input[done + 1]);
    output[done + 2] = static_cast<unsigned char>(input[done + 2]);
    output[done + 3] = static_cast<unsigned char>(input[done + 3]);
  }
  // Takes the up to three units left after the last block, or the ASCII units in front of the one
  // that stopped the blocks.
  for (; done < count && input[done] < 0x80; ++done)
    output[done] = static_cast<unsigned char>(input[done]);
  return done;
}

struct PortableKernels {
  static size_t WidenAscii(const unsigned char* input,
                           size_t count,
                           char16_t* output) {
    size_t done = 0;
    for (; count - done >= kBlock; done += kBlock) {
      uint32_t word;
      std::memcpy(&word, input + done, sizeof(word));
      // The top bit of each byte: set in every byte of a multi-byte character, clear in ASCII.
      if (word & 0x80808080u)
        break;
      output[done] = input[done];
      output[done + 1] = input[done + 1];
      output[done + 2] = input[done + 2];
      output[done + 3] = input[done + 3];
    }
    for (; done < count && input[done] < 0x80; ++done)
      output[done] = input[done];
    return done;
  }

  // If the first character cannot be converted, both cursors stay where they are, which DecodeRun
  // takes as its signal to stop.
  static void DecodeThreeByteRun(const unsigned char*& input,
                                 const unsigned char* input_end,
                                 char16_t*& output,
                                 char16_t* output_end) {
    DecodeThreeByteWords(input, input_end, output, output_end);
  }

  // One character at a time while the room for any form is left, ASCII
  // runs narrowed as a whole.
  static void EncodeRun(const char16_t*& input,
                        const char16_t* input_end,
                        unsigned char*& output,
                        unsigned char* output_end) {
    const char16_t* in = input;
    unsigned char* out = output;
    while (in < input_end &&
           static_cast<size_t>(output_end - out) >= kFormRoom) {
      const uint32_t code_point = *in;
      if (code_point < 0x80) {
        const size_t input_left = static_cast<size_t>(input_end - in);
        const size_t output_left = static_cast<size_t>(output_end - out);
        // Takes at least one unit, as *in is ASCII and both sides have room, so the loop moves on.
        // Each unit gives one byte, so the smaller side bounds the run.
        const size_t run = NarrowAscii(
            in, input_left < output_left ? input_left : output_left, out);
        in += run;
        out += run;
      } else if (code_point < 0x800) {
        WriteUtf8Character(code_point, 2, out);
        out += 2;
        ++in;
      } else if (!IsSurrogate(code_point)) {
        WriteUtf8Character(code_point, 3, out);
        out += 3;
        ++in;
      } else if (IsHighSurrogate(code_point) && input_end - in >= 2 &&
                 IsLowSurrogate(in[1])) {
        WriteUtf8Character(CodePointOfPair(code_point, in[1]), 4, out);
        out += 4;
        in += 2;
      } else {
        // An unpaired surrogate, or a high one that ends the input. What becomes of it depends on
        // the policy, which the kernels do not know, so the caller decides.
        break;
      }
    }
    input = in;
    output = out;
  }
};

template <Utf8Policy kPolicy>
[[gnu::flatten]] ChunkResult Decode(const unsigned char*& input,
                                    const unsigned char* input_end,
                                    char16_t*& output,
                                    char16_t* output_end) {
  return DecodeSteps<PortableKernels, kPolicy>(input, input_end, output,
                                               output_end);
}

template <Utf8Policy kPolicy>
[[gnu::flatten]] ChunkResult Encode(const char16_t*& input,
                                    const char16_t* input_end,
                                    unsigned char*& output,
                                    unsigned char* output_end) {
  return EncodeSteps<PortableKernels, kPolicy>(input, input_end, output,
                                               output_end);
}

}  // namespace
}  // namespace portable

const Utf8Steps kPortableUtf8Steps = {"portable",
                                      portable::Decode<Utf8Policy::kStrict>,
                                      portable::Encode<Utf8Policy::kStrict>,
                                      portable::Decode<Utf8Policy::kLenient>,
                                      portable::Encode<Utf8Policy::kLenient>};

}  // namespace vorel
