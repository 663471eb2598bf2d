/*
 * Checks the digest against known values and the cut at the length limit, with and without a
 * character in the way.
 */
#include "host/long_text.h"

#include <string>

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(LongTextTest, Sha256IsWhatSha256sumPrints) {
  EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
            Sha256Hex(""));
  EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
            Sha256Hex("abc"));
}

TEST(LongTextTest, StartIsCutBeforeACharacterThatWouldNotFit) {
  const std::string ascii(kLongTextBytes + 1, 'f');
  EXPECT_EQ(std::string(kLongTextStartBytes, 'f'), LongTextStart(ascii));
  // A three-byte character across the cut is left out whole.
  const std::string across =
      std::string(kLongTextStartBytes - 1, 'f') + "\u4e2d" + ascii;
  EXPECT_EQ(std::string(kLongTextStartBytes - 1, 'f'), LongTextStart(across));
  // The suffix describes the whole text, not the part left out.
  EXPECT_EQ("... (" + std::to_string(across.size()) + " bytes, SHA-256 " +
                Sha256Hex(across) + ")",
            LongTextEnd(across));
}

}  // namespace
}  // namespace host
