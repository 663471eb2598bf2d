// Integer code for any processor, the oldest 32-bit ones included: four
// elements a step, tested as one 32-bit word.

#include <cstdint>
#include <cstring>

#include "base/utf8_ascii.h"

namespace vorel {

namespace {

constexpr size_t kBlock = 4;

}  // namespace

size_t WidenAscii(const unsigned char* input, size_t count, char16_t* output) {
  size_t done = 0;
  // Since done does not exceed count, the subtraction cannot wrap.
  for (; count - done >= kBlock; done += kBlock) {
    uint32_t word;
    // The input may have any alignment, so memcpy does the load. The mask is the same for every
    // byte, which makes byte order irrelevant.
    std::memcpy(&word, input + done, sizeof(word));
    if (word & 0x80808080u)
      break;
    output[done] = input[done];
    output[done + 1] = input[done + 1];
    output[done + 2] = input[done + 2];
    output[done + 3] = input[done + 3];
  }
  // Takes the last one to three elements, and after a break finds the exact stop: 61 62 63 64 65
  // C3 A9 gives 4 + 1 = 5.
  for (; done < count && input[done] < 0x80; ++done)
    output[done] = input[done];
  return done;
}

size_t NarrowAscii(const char16_t* input, size_t count, unsigned char* output) {
  size_t done = 0;
  for (; count - done >= kBlock; done += kBlock) {
    uint32_t words[2];
    std::memcpy(words, input + done, sizeof(words));
    // Each 16-bit half is nonzero under the mask when a unit is 0x80 or more. Without the test,
    // the casts below would turn U+0141 into 41.
    if ((words[0] | words[1]) & 0xFF80FF80u)
      break;
    output[done] = static_cast<unsigned char>(input[done]);
    output[done + 1] = static_cast<unsigned char>(input[done + 1]);
    output[done + 2] = static_cast<unsigned char>(input[done + 2]);
    output[done + 3] = static_cast<unsigned char>(input[done + 3]);
  }
  for (; done < count && input[done] < 0x80; ++done)
    output[done] = static_cast<unsigned char>(input[done]);
  return done;
}

}  // namespace vorel
