/*
 * Checks the conversions between UTF-8 and UTF-16, strict and lenient, against hand-written
 * results and against slow reference converters defined here. The reference converters are
 * themselves checked on literals first. Further down, RunSteps drives single steps with a buffer
 * of a chosen size and records what each consumed and wrote, which shows where chunks end and lets
 * every fast variant be compared with the exact steps. The tests share the program's active
 * variant: the one test that replaces it has to put the processor's choice back.
 */
#include "base/utf8.h"

#include <cstdint>
#include <initializer_list>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf8_character.h"
#include "base/utf8_chunk.h"
#include "base/utf8_steps.h"

namespace vorel {
namespace {

// A byte string from byte values, zeros included.
std::string Bytes(std::initializer_list<unsigned char> values) {
  // The iterator pair carries the length, so a zero byte does not end the string.
  return std::string(values.begin(), values.end());
}

std::string Hex(const std::string& bytes) {
  std::ostringstream out;
  out << std::hex << std::uppercase << std::setfill('0');
  // The loop variable is unsigned so that E2 prints as "E2" and not as a sign-extended negative
  // int. The width holds for one number and is set again for each; base, case and fill stay set.
  for (unsigned char byte : bytes)
    out << std::setw(2) << static_cast<int>(byte) << ' ';
  return out.str();
}

// Why a byte string is not UTF-8, as the reference decoder sees it.
enum class Fault {
  kNone,
  kTruncated,          // The input ends inside a character.
  kStrayContinuation,  // 80-BF where a character starts.
  kLongLead,           // F8-FF, the leads of five- and six-byte forms.
  kBadContinuation,    // A following byte outside 80-BF.
  kOverlong,           // Not the shortest form of its value.
  kSurrogate,          // A value in D800-DFFF.
  kAboveMax,           // A value above U+10FFFF.
};
// Must equal the number of Fault values: a test sizes an array by it and indexes that array with
// the fault.
constexpr size_t kFaultCount = 8;

struct Reference {
  Fault fault;
  std::u16string text;  // Empty unless the fault is kNone.
};

void AppendUtf16(uint32_t code_point, std::u16string* text) {
  // A surrogate value is appended as it stands; the callers leave surrogates out beforehand.
  if (code_point < 0x10000) {
    text->push_back(static_cast<char16_t>(code_point));
    return;
  }
  // Leaves 20 bits, ten for each half of the pair. U+1F600 becomes 0xF600: its upper bits 0x3D
  // give D83D and its lower ten, 0x200, give DE00. A value above U+10FFFF would not fit, so
  // ReferenceDecode rejects those first.
  code_point -= 0x10000;
  text->push_back(static_cast<char16_t>(0xD800 | (code_point >> 10)));
  text->push_back(static_cast<char16_t>(0xDC00 | (code_point & 0x3FF)));
}

// A straightforward decoder, independent of the one under test: it reads
// each form by its bit pattern and judges the value afterwards, instead of
// checking the byte ranges of the well-formed sequences.
Reference ReferenceDecode(const std::string& bytes) {
  // The smallest value that needs a form of each length, indexed by the length. Entry 0 is a
  // filler, as a length is at least 1.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::u16string text;
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned lead = static_cast<unsigned char>(bytes[i]);
    // Counts the leading one bits, which tell the form: none for ASCII, one for a continuation
    // byte, two to four for the lead of a form that long. E2 is 11100010 and gives three; FF gives
    // eight, where the count stops.
    size_t ones = 0;
    while (ones < 8 && (lead & (0x80u >> ones)))
      ++ones;
    if (ones == 1)
      return {Fault::kStrayContinuation, {}};
    if (ones > 4)
      return {Fault::kLongLead, {}};
    size_t length = ones == 0 ? 1 : ones;
    // Judged before the following bytes are looked at, so E2 41 at the end of the input counts as
    // truncated, not as a bad continuation. Also keeps the loop below inside the string.
    if (bytes.size() - i < length)
      return {Fault::kTruncated, {}};
    // Keeps the lead's value bits: seven for ASCII, then five, four or three. For E2 82 AC the
    // value goes from 2 to 0x82 to 0x20AC, six bits more with each following byte.
    uint32_t code_point = lead & (0x7Fu >> ones);
    for (size_t k = 1; k < length; ++k) {
      unsigned byte = static_cast<unsigned char>(bytes[i + k]);
      if ((byte & 0xC0) != 0x80)
        return {Fault::kBadContinuation, {}};
      code_point = (code_point << 6) | (byte & 0x3F);
    }
    // Comes before the surrogate check, so a surrogate value in four bytes is overlong: F0 8D A0
    // 80 gives D800, which is below 0x10000.
    if (code_point < kSmallest[length])
      return {Fault::kOverlong, {}};
    if (code_point >= 0xD800 && code_point <= 0xDFFF)
      return {Fault::kSurrogate, {}};
    // Catches F4 90 80 80, which gives 0x110000, and also the leads F5 to F7: they have four
    // leading ones like F0, but their value starts at 0x140000.
    if (code_point > 0x10FFFF)
      return {Fault::kAboveMax, {}};
    AppendUtf16(code_point, &text);
    i += length;
  }
  return {Fault::kNone, text};
}

// The shortest UTF-8 form of any value up to U+10FFFF, surrogates included.
std::string ReferenceEncode(uint32_t cp) {
  // Makes the narrowing explicit: a braced list of unsigned char does not accept a uint32_t that
  // is not a constant.
  auto byte = [](uint32_t value) { return static_cast<unsigned char>(value); };
  if (cp < 0x80)
    return Bytes({byte(cp)});
  if (cp < 0x800)
    return Bytes({byte(0xC0 | cp >> 6), byte(0x80 | (cp & 0x3F))});
  if (cp < 0x10000) {
    // U+20AC gives E2 from its top four bits, 82 from the middle six and AC from the last six.
    // Surrogates come this way too: D800 gives ED A0 80, the form the strict encoder is expected
    // to write for an unpaired one.
    return Bytes({byte(0xE0 | cp >> 12), byte(0x80 | (cp >> 6 & 0x3F)),
                  byte(0x80 | (cp & 0x3F))});
  }
  return Bytes({byte(0xF0 | cp >> 18), byte(0x80 | (cp >> 12 & 0x3F)),
                byte(0x80 | (cp >> 6 & 0x3F)), byte(0x80 | (cp & 0x3F))});
}

// The length a lead byte's bit pattern announces: 1 to 4, or 0 for a byte
// that begins no form (a continuation byte, F8-FF).
size_t AnnouncedLength(unsigned char lead) {
  size_t ones = 0;
  while (ones < 8 && (lead & (0x80u >> ones)))
    ++ones;
  if (ones == 0)
    return 1;
  // Goes by the bits alone: C0 announces 2 and F7 announces 4, though no well-formed sequence
  // begins with either. The callers find that out by decoding.
  return ones == 1 || ones > 4 ? 0 : ones;
}

// Whether |part| is the start of some well-formed sequence: after a lead
// byte, tried with every possible second byte; after two bytes or more,
// any continuation bytes complete it.
bool BeginsWellFormedSequence(const std::string& part) {
  // |part| must not be empty, as its first byte is read here.
  const size_t length = AnnouncedLength(static_cast<unsigned char>(part[0]));
  if (length == 0 || part.size() > length)
    return false;
  if (part.size() > 1 || length == 1) {
    // The lead and the second byte settle whether the value can be well-formed, so filling up with
    // 80 is a fair trial. F0 9F becomes F0 9F 80 80, which is U+1F000 and passes; ED A0 becomes ED
    // A0 80, a surrogate, and fails. A bad byte already in |part| fails as well.
    std::string sequence = part;
    sequence.resize(length, '\x80');
    return ReferenceDecode(sequence).fault == Fault::kNone;
  }
  // Which leads begin a well-formed sequence, worked out on the first call and kept until the
  // program ends. The short-string test asks this question very often, and each answer would
  // otherwise take up to 64 trial decodings.
  static const auto* const kLeads = [] {
    auto* leads = new std::vector<bool>(256);
    for (int lead = 0; lead < 256; ++lead) {
      const size_t announced =
          AnnouncedLength(static_cast<unsigned char>(lead));
      // ASCII bytes and bytes that announce no form skip this loop and stay false; a single ASCII
      // byte is answered by the branch above.
      for (int second = 0x80; second <= 0xBF && announced > 1; ++second) {
        std::string sequence = Bytes({static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(second)});
        sequence.resize(announced, '\x80');
        // One good second byte is enough. E0 fails with 80 to 9F, which are overlong, and becomes
        // true at A0; C0 fails with all 64 and stays false.
        if (ReferenceDecode(sequence).fault == Fault::kNone)
          (*leads)[lead] = true;
      }
    }
    return leads;
  }();
  return (*kLeads)[static_cast<unsigned char>(part[0])];
}

// What a lenient decoder makes of |bytes|, by Unicode's definition: each
// well-formed sequence its character, each maximal subpart of an ill-formed
// one (its longest start that begins some well-formed sequence, or else its
// first byte) one U+FFFD.
std::u16string ReferenceDecodeLenient(const std::string& bytes) {
  std::u16string text;
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t length = AnnouncedLength(static_cast<unsigned char>(bytes[i]));
    if (length > 0 && bytes.size() - i >= length) {
      // Decodes just the announced bytes, so a fault later in the string cannot hide this
      // character.
      const Reference one = ReferenceDecode(bytes.substr(i, length));
      if (one.fault == Fault::kNone) {
        text += one.text;
        i += length;
        continue;
      }
    }
    // Starts at 1 so that a byte that begins nothing still uses up one byte and the outer loop
    // moves on.
    size_t part = 1;
    // Grows the subpart while it could still become a well-formed sequence. F1 80 80 before E1
    // grows to three bytes and gives one U+FFFD. F0 80 stops at one byte, as no well-formed
    // sequence starts that way, and the 80 becomes an error of its own on the next round.
    while (i + part < bytes.size() &&
           BeginsWellFormedSequence(bytes.substr(i, part + 1))) {
      ++part;
    }
    text += u'\uFFFD';
    i += part;
  }
  return text;
}

// Bytes at and around every boundary of the well-formed ranges.
const unsigned char kBoundaryBytes[] = {
    0x00, 0x01, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
    0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
    0xF1, 0xF3, 0xF4, 0xF5, 0xF7, 0xF8, 0xFB, 0xFC, 0xFE, 0xFF};

TEST(Utf8Test, ReferenceEncodeIsTheUsualForm) {
  // The helpers are checked once so that agreement with them means something.
  EXPECT_EQ(Bytes({0xE2, 0x82, 0xAC}), ReferenceEncode(0x20AC));
  EXPECT_EQ(Bytes({0xF4, 0x8F, 0xBF, 0xBF}), ReferenceEncode(0x10FFFF));
  EXPECT_EQ(Bytes({0xDF, 0xBF}), ReferenceEncode(0x7FF));
  EXPECT_EQ(
      u"\u20AC\U0001F600",
      ReferenceDecode(Bytes({0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80})).text);
  // The example of the Unicode Standard's section 3.9 (U+FFFD substitution
  // of maximal subparts).
  EXPECT_EQ(
      u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd",
      ReferenceDecodeLenient(Bytes({0x61, 0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2,
                                    0x62, 0x80, 0x63, 0x80, 0xBF, 0x64})));
}

// Inputs and results that hold a zero are built from lists or from a count, because a string made
// from a plain literal would end at the first zero.
TEST(Utf8Test, DecodesWellFormedText) {
  const struct {
    const char* name;
    std::string input;
    std::u16string expected;
  } kCases[] = {
      {"empty", "", u""},
      {"zero bytes are characters", Bytes({0x41, 0x00, 0x42}),
       std::u16string{0x0041, 0x0000, 0x0042}},
      {"only zeros", Bytes({0x00, 0x00}), std::u16string(2, 0)},
      {"euro sign", Bytes({0xE2, 0x82, 0xAC}), u"\u20AC"},
      {"emoji as a surrogate pair", Bytes({0xF0, 0x9F, 0x98, 0x80}),
       std::u16string{0xD83D, 0xDE00}},
      {"last one-byte value", Bytes({0x7F}), u"\u007F"},
      {"first two-byte value", Bytes({0xC2, 0x80}), u"\u0080"},
      {"last two-byte value", Bytes({0xDF, 0xBF}), u"\u07FF"},
      {"first three-byte value", Bytes({0xE0, 0xA0, 0x80}), u"\u0800"},
      {"last value below the surrogates", Bytes({0xED, 0x9F, 0xBF}), u"\uD7FF"},
      {"first value above the surrogates", Bytes({0xEE, 0x80, 0x80}),
       u"\uE000"},
      {"replacement character held by the input", Bytes({0xEF, 0xBF, 0xBD}),
       u"\uFFFD"},
      {"last three-byte value", Bytes({0xEF, 0xBF, 0xBF}),
       std::u16string{0xFFFF}},
      {"first four-byte value", Bytes({0xF0, 0x90, 0x80, 0x80}),
       std::u16string{0xD800, 0xDC00}},
      {"last value", Bytes({0xF4, 0x8F, 0xBF, 0xBF}),
       std::u16string{0xDBFF, 0xDFFF}},
      {"mixed lengths", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z",
       u"a\u00E9\u4E2D\U0001F600z"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.expected, DecodeUtf8(test.input));
  }
}

// An empty result is how the strict decoder reports a fault, so each row asks for an empty string
// however much good text surrounds the sequence.
TEST(Utf8Test, DecodeOfAnyIllFormedSequenceIsEmpty) {
  const struct {
    const char* name;
    std::string sequence;
  } kCases[] = {
      {"overlong two-byte, lead C0", Bytes({0xC0, 0xAF})},
      {"overlong two-byte, lead C1", Bytes({0xC1, 0xBF})},
      {"overlong three-byte, E0 80", Bytes({0xE0, 0x80, 0xAF})},
      {"overlong three-byte, E0 9F", Bytes({0xE0, 0x9F, 0xBF})},
      {"overlong four-byte, F0 80", Bytes({0xF0, 0x80, 0x80, 0x80})},
      {"overlong four-byte, F0 8F", Bytes({0xF0, 0x8F, 0xBF, 0xBF})},
      {"high surrogate, ED A0", Bytes({0xED, 0xA0, 0x80})},
      {"low surrogate, ED BF", Bytes({0xED, 0xBF, 0xBF})},
      {"above U+10FFFF, F4 90", Bytes({0xF4, 0x90, 0x80, 0x80})},
      {"above U+10FFFF, F4 BF", Bytes({0xF4, 0xBF, 0xBF, 0xBF})},
      {"lead F5", Bytes({0xF5, 0x80, 0x80, 0x80})},
      {"lead F7", Bytes({0xF7, 0xBF, 0xBF, 0xBF})},
      {"five-byte lead F8", Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
      {"five-byte lead FB", Bytes({0xFB, 0xBF, 0xBF, 0xBF, 0xBF})},
      {"six-byte lead FC", Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80})},
      {"lead FF", Bytes({0xFF, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF})},
      {"lone continuation 80", Bytes({0x80})},
      {"lone continuation BF", Bytes({0xBF})},
      {"continuation after a whole character", Bytes({0xC3, 0xA9, 0xA9})},
      {"ASCII after a two-byte lead", Bytes({0xC2, 0x41})},
      {"ASCII after lead ED", Bytes({0xED, 0x41, 0x80})},
      {"ASCII after lead F4", Bytes({0xF4, 0x41, 0x80, 0x80})},
      {"lead in third place", Bytes({0xE2, 0x82, 0xC2})},
      {"ASCII in fourth place", Bytes({0xF0, 0x9F, 0x98, 0x41})},
      {"truncated two-byte", Bytes({0xC2})},
      {"truncated three-byte", Bytes({0xE2, 0x82})},
      {"truncated four-byte", Bytes({0xF0, 0x9F, 0x98})},
      {"truncated five-byte", Bytes({0xF8, 0x88})},
  };
  // More than two buffers of kDecodeChunkUnits, which the step tests below put at 4096 units, so
  // the fault can lie well beyond the first chunk.
  const std::string kLongText(10000, 'a');
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    // Checks the row itself: a sequence that was well-formed by mistake would show up here.
    EXPECT_NE(Fault::kNone, ReferenceDecode(test.sequence).fault);
    EXPECT_EQ(u"", DecodeUtf8(test.sequence));
    // Nothing decoded before the fault survives it, nor after.
    EXPECT_EQ(u"", DecodeUtf8(kLongText + test.sequence));
    // Here the truncated rows turn into another fault: the C3 that follows is not a continuation
    // byte, so C2 C3 A9 is just as ill-formed as a C2 that ends the input.
    EXPECT_EQ(u"", DecodeUtf8("ab\xC3\xA9" + test.sequence + "\xC3\xA9"));
    EXPECT_EQ(u"", DecodeUtf8(test.sequence + kLongText));
  }
}

// Tries every string of one to four bytes drawn from the 32 boundary bytes, over a million at
// length 4. Forms of up to four bytes occur whole, cut short and next to each other.
TEST(Utf8Test, BothPoliciesAgreeWithReferenceOnEveryShortString) {
  const size_t kCount = std::size(kBoundaryBytes);
  std::string text;
  size_t total = 1;
  for (size_t length = 1; length <= 4; ++length) {
    // The number of strings of this length: 32, 1024, 32768, then 1048576.
    total *= kCount;
    text.resize(length);
    for (size_t index = 0; index < total; ++index) {
      size_t rest = index;
      // Reads |index| as a number in base 32, one digit for each byte, the first byte changing
      // fastest. At length 2, index 37 has the digits 5 and 1 and gives the bytes 81 01.
      for (char& byte : text) {
        byte = static_cast<char>(kBoundaryBytes[rest % kCount]);
        rest /= kCount;
      }
      // One comparison serves good and bad strings, as the reference text is empty on a fault too.
      ASSERT_EQ(ReferenceDecode(text).text, DecodeUtf8(text)) << Hex(text);
      ASSERT_EQ(ReferenceDecodeLenient(text), DecodeUtf8Lenient(text))
          << Hex(text);
    }
  }
}

TEST(Utf8Test, SingleByteChangesAreCaughtAfterTheFirstChunk) {
  // Every position of valid text after one full chunk, set to every value:
  // the decoder must agree with the reference, faults of every kind included.
  const std::string kPrefix(kDecodeChunkUnits + 904, 'x');
  const std::string kValid =
      "a\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80z";
  // Records which kinds of fault the changed texts produce, so that the test can show at its end
  // that it met all of them.
  bool seen[kFaultCount] = {};
  for (size_t position = 0; position < kValid.size(); ++position) {
    for (int value = 0; value < 256; ++value) {
      std::string text = kValid;
      // The replacement can break the character it falls in or turn it into another fault. E4 set
      // to ED gives ED B8 AD, a surrogate; the final z set to C2 gives a truncated form; F0 set to
      // F4 gives a value above U+10FFFF.
      text[position] = static_cast<char>(value);
      Reference reference = ReferenceDecode(text);
      seen[static_cast<size_t>(reference.fault)] = true;
      // The prefix is ASCII, so copying its chars one by one into UTF-16 units is its correct
      // decoding. A fault in the second chunk must also discard what the first one gave.
      std::u16string expected =
          reference.fault == Fault::kNone
              ? std::u16string(kPrefix.begin(), kPrefix.end()) + reference.text
              : std::u16string();
      ASSERT_EQ(expected, DecodeUtf8(kPrefix + text)) << Hex(text);
      ASSERT_EQ(std::u16string(kPrefix.begin(), kPrefix.end()) +
                    ReferenceDecodeLenient(text),
                DecodeUtf8Lenient(kPrefix + text))
          << Hex(text);
    }
  }
  // Also asks for kNone, which the unchanged byte value produces at every position.
  for (size_t fault = 0; fault < kFaultCount; ++fault)
    EXPECT_TRUE(seen[fault]) << "fault kind " << fault << " never produced";
}

// The strict encoder writes an unpaired surrogate as a three-byte form of its own value but gives
// an empty result if the input ends in a high one, whose other half may be cut off. That is why
// D800 0041 encodes and D800 D800 does not: the second D800 is last.
TEST(Utf8Test, EncodesText) {
  const struct {
    const char* name;
    std::u16string input;
    std::string expected;
  } kCases[] = {
      {"empty", u"", ""},
      {"zero units are characters", std::u16string{0x0041, 0x0000, 0x0042},
       Bytes({0x41, 0x00, 0x42})},
      {"euro sign", u"\u20AC", Bytes({0xE2, 0x82, 0xAC})},
      {"surrogate pair", std::u16string{0xD83D, 0xDE00},
       Bytes({0xF0, 0x9F, 0x98, 0x80})},
      {"last pair", std::u16string{0xDBFF, 0xDFFF},
       Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
      {"high surrogate before ASCII", std::u16string{0xD800, 0x0041},
       Bytes({0xED, 0xA0, 0x80, 0x41})},
      {"lone low surrogate", std::u16string{0xDC00}, Bytes({0xED, 0xB0, 0x80})},
      {"low surrogate before a pair", std::u16string{0xDC00, 0xD800, 0xDC00},
       Bytes({0xED, 0xB0, 0x80, 0xF0, 0x90, 0x80, 0x80})},
      {"two high surrogates before a low one",
       std::u16string{0xDBFF, 0xD800, 0xDC00},
       Bytes({0xED, 0xAF, 0xBF, 0xF0, 0x90, 0x80, 0x80})},
      {"high surrogate last", std::u16string{0x0041, 0xD800}, ""},
      {"two high surrogates", std::u16string{0xD800, 0xD800}, ""},
      {"high surrogate alone", std::u16string{0xDBFF}, ""},
      {"high surrogate last after a full chunk",
       std::u16string(kEncodeChunkBytes + 10, u'a') + char16_t{0xD800}, ""},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.expected, EncodeUtf8(test.input));
  }
}

TEST(Utf8Test, EveryCodePointRoundTrips) {
  for (uint32_t code_point = 0; code_point <= 0x10FFFF; ++code_point) {
    // Surrogates have no round trip under the strict policy: they can be encoded but not decoded.
    // The next test covers them.
    if (code_point >= 0xD800 && code_point <= 0xDFFF)
      continue;
    std::u16string units;
    AppendUtf16(code_point, &units);
    std::string bytes = ReferenceEncode(code_point);
    ASSERT_EQ(bytes, EncodeUtf8(units)) << std::hex << code_point;
    ASSERT_EQ(units, DecodeUtf8(bytes)) << std::hex << code_point;
  }
}

TEST(Utf8Test, UnpairedSurrogatesEncodeAsTheirOwnValue) {
  for (uint32_t unit = 0xD800; unit <= 0xDFFF; ++unit) {
    // The A keeps a high surrogate from being the last unit, which would make the whole result
    // empty.
    std::u16string text{static_cast<char16_t>(unit), u'A'};
    std::string encoded = EncodeUtf8(text);
    ASSERT_EQ(ReferenceEncode(unit) + "A", encoded) << std::hex << unit;
    // What comes out is not UTF-8, so it does not decode.
    ASSERT_EQ(u"", DecodeUtf8(encoded)) << std::hex << unit;
    bool high = unit < 0xDC00;
    // The unit by itself: a high one now ends the input and gives nothing, while a low one cannot
    // begin a pair and still gives its three bytes.
    ASSERT_EQ(high ? "" : ReferenceEncode(unit), EncodeUtf8(text.substr(0, 1)))
        << std::hex << unit;
  }
}

// The length argument decides where the text ends, not the terminator. A cut inside a character
// makes the whole result empty instead of returning the A before it. A null pointer is accepted
// with length 0.
TEST(Utf8Test, PointerFormsConvertExactlyTheGivenLength) {
  const char kBytes[] = "A\xE2\x82\xAC";
  EXPECT_EQ(u"A", DecodeUtf8(kBytes, 1));
  EXPECT_EQ(u"", DecodeUtf8(kBytes, 3));  // Cut inside the euro sign.
  EXPECT_EQ(u"A\u20AC", DecodeUtf8(kBytes, 4));
  EXPECT_EQ(u"", DecodeUtf8(nullptr, 0));

  const char16_t kUnits[] = {u'A', 0xD83D, 0xDE00};
  EXPECT_EQ("A", EncodeUtf8(kUnits, 1));
  EXPECT_EQ("", EncodeUtf8(kUnits, 2));  // Cut inside the pair.
  EXPECT_EQ("A\xF0\x9F\x98\x80", EncodeUtf8(kUnits, 3));
  EXPECT_EQ("", EncodeUtf8(nullptr, 0));
}

// The strict decoder would reject most of these rows; here the number of U+FFFD is what matters.
// E2 82 cut short is one error, because more bytes could have completed it. ED A0 80 is three,
// because no well-formed sequence starts with ED A0 and the two bytes left over are stray
// continuations.
TEST(Utf8LenientTest, DecodeReplacesEachMaximalSubpart) {
  const std::u16string kR = u"\uFFFD";
  const struct {
    const char* name;
    std::string input;
    std::u16string expected;
  } kCases[] = {
      {"well-formed text as strictly", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
       u"a\u00E9\u4E2D\U0001F600"},
      {"zero bytes are characters", Bytes({0x41, 0x00, 0x42}),
       std::u16string{0x0041, 0x0000, 0x0042}},
      {"replacement character held by the input", "\xEF\xBF\xBD", kR},
      {"lone continuation", "a\x80z", u"a" + kR + u"z"},
      {"two continuations", "\x80\xBF", kR + kR},
      {"leads that begin nothing", "\xC0\xC1\xF5\xFF", kR + kR + kR + kR},
      // The start of a sequence cut short is one error, whatever its length.
      {"three-byte cut by ASCII", "\xE4\xB8z", kR + u"z"},
      {"three-byte cut by the end", "a\xE2\x82", u"a" + kR},
      {"four-byte cut by the end", "\xF0\x9F\x98", kR},
      {"four-byte cut by a lead", "\xF0\x9F\xC3\xA9", kR + u"\u00E9"},
      // An overlong form, a surrogate or a value above U+10FFFF is ill-formed
      // at its second byte: every byte is an error of its own.
      {"overlong two-byte", "\xC0\xAF", kR + kR},
      {"overlong three-byte", "\xE0\x80\xAF", kR + kR + kR},
      {"overlong four-byte", "\xF0\x80\x80\x80", kR + kR + kR + kR},
      {"encoded surrogate", "\xED\xA0\x80", kR + kR + kR},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kR + kR + kR + kR},
      {"five-byte form", "\xF8\x88\x80\x80\x80", kR + kR + kR + kR + kR},
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"after a full chunk",
       std::string(kDecodeChunkUnits, 'a') + "\xE2\x82" + "b",
       std::u16string(kDecodeChunkUnits, u'a') + kR + u"b"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    // The expected text is written by hand, so this line also checks the reference that the
    // exhaustive tests rely on.
    EXPECT_EQ(test.expected, ReferenceDecodeLenient(test.input));
    EXPECT_EQ(test.expected, DecodeUtf8Lenient(test.input));
  }
}

// Where the strict encoder returns nothing, for a high surrogate at the end, this one writes a
// replacement. In DBFF D800 DC00 the first unit is replaced and the other two still pair up as
// U+10000, giving F0 90 80 80.
TEST(Utf8LenientTest, EncodeReplacesUnpairedSurrogates) {
  const std::string kR = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::u16string input;
    std::string expected;
  } kCases[] = {
      {"pair", std::u16string{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"zero units are characters", std::u16string{0x0041, 0x0000, 0x0042},
       Bytes({0x41, 0x00, 0x42})},
      {"high before ASCII", std::u16string{0xD83D, u'x'}, kR + "x"},
      {"lone low", std::u16string{0xDE00}, kR},
      {"high last", std::u16string{u'a', 0xD800}, "a" + kR},
      {"two highs before a low", std::u16string{0xDBFF, 0xD800, 0xDC00},
       kR + "\xF0\x90\x80\x80"},
      {"reversed pair", std::u16string{0xDE00, 0xD83D}, kR + kR},
      {"high last after a full chunk",
       std::u16string(kEncodeChunkBytes + 10, u'a') + char16_t{0xD800},
       std::string(kEncodeChunkBytes + 10, 'a') + kR},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.expected, EncodeUtf8Lenient(test.input));
    // The length function has to predict the encoder's exact size, replacements included at three
    // bytes each.
    EXPECT_EQ(test.expected.size(),
              Utf8LengthLenient(test.input.data(), test.input.size()));
  }
}

TEST(Utf8LenientTest, EveryUnitRoundTripsOrBecomesTheReplacement) {
  // Every unit alone, and before and after ASCII, with every length the
  // encoder writes.
  for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    // With ASCII on both sides a surrogate can neither pair up nor be the last unit, so each one
    // is plainly unpaired.
    const std::u16string text{u'a', static_cast<char16_t>(unit), u'z'};
    const std::string encoded = EncodeUtf8Lenient(text);
    ASSERT_EQ(encoded.size(), Utf8LengthLenient(text.data(), text.size()));
    const std::u16string expected =
        IsSurrogate(unit) ? std::u16string(u"a\uFFFDz") : text;
    ASSERT_EQ(expected, DecodeUtf8Lenient(encoded)) << std::hex << unit;
    // Replacing while encoding must give the same bytes as replacing first and then encoding
    // strictly.
    ASSERT_EQ(EncodeUtf8(expected), encoded) << std::hex << unit;
  }
}

// The result counts input bytes, not units or characters. In the last row 4095 letters leave one
// unit free in a first chunk of 4096, too little for the pair. Its four bytes must still be
// counted, which gives 4099, and the C0 after them ends the prefix.
TEST(Utf8Test, WellFormedPrefixEndsAtTheFirstBadSequence) {
  const struct {
    const char* name;
    std::string input;
    size_t expected;
  } kCases[] = {
      {"empty", "", 0},
      {"all of it", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 10},
      {"zero bytes are characters", Bytes({0x41, 0x00, 0x42}), 3},
      {"stray continuation", "ab\x80", 2},
      {"cut short by the end", "a\xE2\x82", 1},
      {"encoded surrogate", "\xED\xA0\x80z", 0},
      {"beyond the first chunk", std::string(10000, 'a') + "\xFF", 10000},
      {"four-byte across the first chunk",
       std::string(kDecodeChunkUnits - 1, 'a') + "\xF0\x9F\x98\x80\xC0",
       kDecodeChunkUnits + 3},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.expected,
              WellFormedUtf8Prefix(test.input.data(), test.input.size()));
  }
}

// Steps that write '?' for every element, to see which steps run.
template <typename Input, typename Unit>
ChunkResult MarkEach(const Input*& input,
                     const Input* input_end,
                     Unit*& output,
                     Unit* output_end) {
  for (; input < input_end && output < output_end; ++input)
    *output++ = '?';
  // Reports a full output just when input is left, so input that exactly fills the buffer is done.
  return input == input_end ? ChunkResult::Done : ChunkResult::OutputFull;
}

TEST(Utf8StepsTest, EachProcessorRunsTheVariantItCan) {
  const struct {
    ProcessorFeatures features;
    const Utf8Steps* steps;
  } kCases[] = {
      {{false, false}, &kPortableUtf8Steps},
      {{true, false}, &kSse2Utf8Steps},
      {{true, true}, &kSsse3Utf8Steps},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.steps->name);
    // Compares addresses, as each variant is one global object.
    EXPECT_EQ(c.steps, &ChooseUtf8Steps(c.features));
  }
  // Row i belongs to row i of kCases. The variant chosen there is the last one listed here, the
  // portable one comes first.
  const std::vector<const Utf8Steps*> kRunnable[] = {
      {&kPortableUtf8Steps},
      {&kPortableUtf8Steps, &kSse2Utf8Steps},
      {&kPortableUtf8Steps, &kSse2Utf8Steps, &kSsse3Utf8Steps},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].steps->name);
    EXPECT_EQ(kRunnable[i], RunnableUtf8Steps(kCases[i].features));
  }
  const Utf8Steps& chosen = ChooseUtf8Steps(CurrentProcessorFeatures());
  // Holds only while no override is in force, so a test that sets one has to clear it again.
  EXPECT_EQ(&chosen, &ActiveUtf8Steps());

  // Fills all four steps, so that each of the four conversions below shows by its question marks
  // that it took its step from the active variant.
  const Utf8Steps marking = {"marking", MarkEach, MarkEach, MarkEach, MarkEach};
  // |marking| is a local object, so the pointer must be reset before this function returns. The
  // checks in between are EXPECT and not ASSERT: a failing one goes on to the reset instead of
  // leaving early.
  SetUtf8StepsForTesting(&marking);
  EXPECT_EQ(u"??", DecodeUtf8("ab"));
  EXPECT_EQ("??", EncodeUtf8(u"ab"));
  EXPECT_EQ(u"??", DecodeUtf8Lenient("ab"));
  EXPECT_EQ("??", EncodeUtf8Lenient(u"ab"));
  SetUtf8StepsForTesting(nullptr);
  // Real text again shows that null removed the override, and the check after it that the same
  // variant was chosen as before.
  EXPECT_EQ(u"ab", DecodeUtf8("ab"));
  EXPECT_EQ(&chosen, &ActiveUtf8Steps());
}

// One step's outcome: what it returned, how much input it consumed and how
// much output it wrote.
struct Step {
  ChunkResult result;
  size_t consumed;
  size_t written;
};

// Lets GoogleTest compare whole vectors of steps in one assertion.
bool operator==(const Step& a, const Step& b) {
  return a.result == b.result && a.consumed == b.consumed &&
         a.written == b.written;
}

// GoogleTest finds this function through the namespace of Step and prints the steps of a failed
// comparison with it, instead of raw bytes.
void PrintTo(const Step& step, std::ostream* out) {
  *out << "{result " << static_cast<int>(step.result) << ", consumed "
       << step.consumed << ", written " << step.written << "}";
}

template <typename Output>
struct Steps {
  std::vector<Step> steps;
  Output output;  // Everything written, one chunk after another.
};

// Drives |step| as the conversion loop does, with a buffer of |buffer_size|
// elements, and records each step.
template <typename Output, typename Input, typename Unit>
Steps<Output> RunSteps(
    const Input* input,
    const Input* input_end,
    size_t buffer_size,
    ChunkResult (*step)(const Input*&, const Input*, Unit*&, Unit*)) {
  Steps<Output> run;
  std::vector<Unit> buffer(buffer_size);
  // Empty input runs no step at all, so callers that look at the first or last step must pass some
  // text.
  while (input < input_end) {
    const Input* start = input;
    Unit* output = buffer.data();
    ChunkResult result =
        step(input, input_end, output, buffer.data() + buffer.size());
    // Counted from the cursors the step moved, so a step that moves them wrongly shows up even if
    // its output is right.
    run.steps.push_back({result, static_cast<size_t>(input - start),
                         static_cast<size_t>(output - buffer.data())});
    run.output.append(buffer.data(), output);
    // Goes on only after a full buffer. A step that reports one but wrote nothing has met a
    // character larger than the whole buffer, such as a pair with room for one unit, and would
    // repeat for ever.
    if (result != ChunkResult::OutputFull || output == buffer.data())
      break;
  }
  return run;
}

// Runs the active variant's strict step. |buffer| is the room for each step in UTF-16 units.
Steps<std::u16string> DecodeSteps(const std::string& text, size_t buffer) {
  const unsigned char* input =
      reinterpret_cast<const unsigned char*>(text.data());
  return RunSteps<std::u16string>(input, input + text.size(), buffer,
                                  ActiveUtf8Steps().decode);
}

// As DecodeSteps, with |buffer| counted in bytes.
Steps<std::string> EncodeSteps(const std::u16string& text, size_t buffer) {
  return RunSteps<std::string>(text.data(), text.data() + text.size(), buffer,
                               ActiveUtf8Steps().encode);
}

constexpr ChunkResult kDone = ChunkResult::Done;
constexpr ChunkResult kFull = ChunkResult::OutputFull;
constexpr ChunkResult kTruncated = ChunkResult::InputTruncated;
constexpr ChunkResult kIllegal = ChunkResult::InputIllegal;

TEST(Utf8ChunkTest, DecodeStepsStopBeforeACharacterThatDoesNotFit) {
  const std::string kEmoji = "\xF0\x9F\x98\x80";
  // Each expected step is result, bytes consumed, units written. With 4095 letters before the
  // emoji one unit is free, so the first step stops there instead of splitting the pair, and the
  // second takes four bytes and writes two units. The numbers assume kDecodeChunkUnits is 4096 and
  // have to change with it.
  const struct {
    const char* name;
    std::string input;
    std::vector<Step> expected;
  } kCases[] = {
      {"ASCII beyond one chunk",
       std::string(5000, 'a'),
       {{kFull, 4096, 4096}, {kDone, 904, 904}}},
      {"exactly two chunks",
       std::string(8192, 'a'),
       {{kFull, 4096, 4096}, {kDone, 4096, 4096}}},
      {"pair filling the last two units",
       std::string(4094, 'a') + kEmoji,
       {{kDone, 4098, 4096}}},
      {"pair with one unit left",
       std::string(4095, 'a') + kEmoji,
       {{kFull, 4095, 4095}, {kDone, 4, 2}}},
      {"character after a full buffer",
       std::string(4096, 'a') + "\xE2\x82\xAC",
       {{kFull, 4096, 4096}, {kDone, 3, 1}}},
      {"truncated after text", "ab\xE2\x82", {{kTruncated, 2, 2}}},
      {"ill-formed after text",
       "a\xC0\xAF"
       "b",
       {{kIllegal, 1, 1}}},
      {"stray continuation after text", "a\x80", {{kIllegal, 1, 1}}},
      {"five-byte form after text",
       "ab\xF8\x88\x80\x80\x80",
       {{kIllegal, 2, 2}}},
      {"ill-formed in the second chunk",
       std::string(4097, 'a') + "\xED\xA0\x80",
       {{kFull, 4096, 4096}, {kIllegal, 1, 1}}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    Steps<std::u16string> chunked = DecodeSteps(test.input, kDecodeChunkUnits);
    EXPECT_EQ(test.expected, chunked.steps);
    // A fault in any chunk makes the whole strict result empty, even if earlier chunks succeeded.
    if (chunked.steps.back().result != kDone) {
      EXPECT_EQ(u"", DecodeUtf8(test.input));
      continue;
    }
    // Room for one unit per input byte is enough for a single step: a character of one to three
    // bytes gives one unit and one of four bytes gives two.
    Steps<std::u16string> whole = DecodeSteps(test.input, test.input.size());
    ASSERT_EQ(1u, whole.steps.size());
    EXPECT_EQ(whole.output, chunked.output);
    EXPECT_EQ(whole.output, DecodeUtf8(test.input));
  }
}

TEST(Utf8ChunkTest, EncodeStepsStopBeforeACharacterThatDoesNotFit) {
  const std::u16string kPair{0xD83D, 0xDE00};
  // Each expected step is result, units consumed, bytes written, for a kEncodeChunkBytes of 8192.
  // Three-byte forms fit 2730 times, which makes 8190 bytes and leaves two unused; the other 1366
  // units give 4098 bytes in the second step.
  const struct {
    const char* name;
    std::u16string input;
    std::vector<Step> expected;
  } kCases[] = {
      {"three-byte form one byte short",
       std::u16string(8191, u'a') + u"\u20AC",
       {{kFull, 8191, 8191}, {kDone, 1, 3}}},
      {"three-byte form filling the buffer",
       std::u16string(8189, u'a') + u"\u20AC",
       {{kDone, 8190, 8192}}},
      {"three-byte forms throughout",
       std::u16string(4096, u'\u4E2D'),
       {{kFull, 2730, 8190}, {kDone, 1366, 4098}}},
      {"pair filling the buffer",
       std::u16string(8188, u'a') + kPair,
       {{kDone, 8190, 8192}}},
      {"pair one byte short",
       std::u16string(8189, u'a') + kPair,
       {{kFull, 8189, 8189}, {kDone, 2, 4}}},
      {"lone low surrogate one byte short",
       std::u16string(8190, u'a') + char16_t{0xDC00},
       {{kFull, 8190, 8190}, {kDone, 1, 3}}},
      {"high surrogate last",
       std::u16string{u'a', 0xD800},
       {{kTruncated, 1, 1}}},
      {"high surrogate last in the second chunk",
       std::u16string(8193, u'a') + char16_t{0xDBFF},
       {{kFull, 8192, 8192}, {kTruncated, 1, 1}}},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    Steps<std::string> chunked = EncodeSteps(test.input, kEncodeChunkBytes);
    EXPECT_EQ(test.expected, chunked.steps);
    if (chunked.steps.back().result != kDone) {
      EXPECT_EQ("", EncodeUtf8(test.input));
      continue;
    }
    // Three bytes for each unit are enough for a single step: one unit gives at most three, and a
    // pair gives four for its two.
    Steps<std::string> whole = EncodeSteps(test.input, 3 * test.input.size());
    ASSERT_EQ(1u, whole.steps.size());
    EXPECT_EQ(whole.output, chunked.output);
    EXPECT_EQ(whole.output, EncodeUtf8(test.input));
  }
}

TEST(Utf8ChunkTest, WellFormedSequencesAgreeWithReference) {
  // Every lead with every second byte, where the narrower ranges lie, and
  // boundary bytes after them.
  unsigned char sequence[6];
  for (int lead = 0; lead < 256; ++lead) {
    // The table goes by the lead's form alone, so F8 to FF give lengths 5 and 6, and the array
    // needs six elements. Continuation bytes give length 1 and must be found ill-formed.
    const size_t length = TrailingByteCount[lead] + 1u;
    // The fourth byte is varied for four-byte forms alone. Shorter texts do not contain it, and
    // longer forms are ill-formed by their lead whatever follows.
    const size_t fourth_count = length == 4 ? std::size(kBoundaryBytes) : 1;
    for (int second = 0; second < 256; ++second) {
      for (unsigned char third : kBoundaryBytes) {
        for (size_t fourth = 0; fourth < fourth_count; ++fourth) {
          sequence[0] = static_cast<unsigned char>(lead);
          sequence[1] = static_cast<unsigned char>(second);
          sequence[2] = third;
          sequence[3] = kBoundaryBytes[fourth];
          sequence[4] = sequence[5] = 0x80;
          std::string text(sequence, sequence + length);
          bool expected = ReferenceDecode(text).fault == Fault::kNone;
          // The length comes from the same table, so the function is always given as many bytes as
          // the lead announces.
          ASSERT_EQ(expected, IsWellFormedUtf8Sequence(sequence, length))
              << Hex(text);
        }
      }
    }
  }
}

TEST(Utf8ChunkTest, TablesMatchTheirDefinitions) {
  const struct {
    int first;
    int last;
    uint8_t trailing;
  } kRanges[] = {
      {0x00, 0xBF, 0},  // ASCII and the continuation bytes.
      {0xC0, 0xDF, 1}, {0xE0, 0xEF, 2}, {0xF0, 0xF7, 3},
      {0xF8, 0xFB, 4}, {0xFC, 0xFF, 5},
  };
  // The ranges cover all 256 bytes. C0, C1 and F5 to FF have trailing counts too, though they
  // begin no well-formed sequence; the table alone does not reject them.
  for (const auto& range : kRanges) {
    for (int byte = range.first; byte <= range.last; ++byte)
      EXPECT_EQ(range.trailing, TrailingByteCount[byte]) << std::hex << byte;
  }
  // The marker bits of an n + 1 byte form, as they add up in the sum.
  for (size_t n = 0; n < std::size(LeadOffset); ++n) {
    // Adding up shifted bytes without masking them leaves their marker bits in the sum, and the
    // offset takes these out. For C3 A9 the sum is (C3 << 6) + A9 = 0x3169. The markers are (C0 <<
    // 6) + 80 = 0x3080, and the difference is E9.
    uint32_t markers = static_cast<uint32_t>(LeadByteMark[n + 1]) << (6 * n);
    for (size_t k = 0; k < n; ++k)
      markers += 0x80u << (6 * k);
    EXPECT_EQ(markers, LeadOffset[n]) << n;
  }
}

// The fast steps of every variant against the exact ones, under both
// policies: every planted sequence, at every offset of a window at the
// start of the text (where the word and vector blocks lie) and around the
// first chunk boundary, must give the same steps, the same cursors and the
// same output.

// Every variant this processor runs.
const std::vector<const Utf8Steps*> kVariants =
    RunnableUtf8Steps(CurrentProcessorFeatures());

const struct {
  const char* name;
  DecodeStep exact;
  // Names a field of Utf8Steps, not a function, so that one row serves every variant:
  // variant->*policy.fast picks that variant's step.
  DecodeStep Utf8Steps::*fast;
} kDecodePolicies[] = {
    {"strict", DecodeUtf8ChunkExact, &Utf8Steps::decode},
    {"lenient", DecodeUtf8LenientChunkExact, &Utf8Steps::decode_lenient},
};

const struct {
  const char* name;
  EncodeStep exact;
  // Selects the encode step of a variant as in the table above.
  EncodeStep Utf8Steps::*fast;
} kEncodePolicies[] = {
    {"strict", EncodeUtf8ChunkExact, &Utf8Steps::encode},
    {"lenient", EncodeUtf8LenientChunkExact, &Utf8Steps::encode_lenient},
};

// Offsets at the start of |text| and around |boundary|, all within |size|.
std::vector<size_t> PlantOffsets(size_t boundary, size_t size) {
  // |boundary| must be at least this large, or the unsigned subtraction below wraps round and the
  // window comes out empty.
  constexpr size_t kWindow = 40;
  std::vector<size_t> offsets;
  // Offsets 0 to 47 put a plant at each place of the first three 16-byte blocks.
  for (size_t offset = 0; offset < 48 && offset <= size; ++offset)
    offsets.push_back(offset);
  // Eighty offsets, from 40 before the boundary to 39 after it, so that a plant ends just before
  // it, lies across it or starts beyond it.
  for (size_t offset = boundary - kWindow;
       offset < boundary + kWindow && offset <= size; ++offset) {
    offsets.push_back(offset);
  }
  return offsets;
}

template <typename Output>
void ExpectSameSteps(const Steps<Output>& exact, const Steps<Output>& fast) {
  // A failed ASSERT leaves this helper but not the test that called it, so the callers check
  // HasFailure themselves.
  ASSERT_EQ(exact.steps, fast.steps);
  // Compares inside ASSERT_TRUE, so a mismatch does not print two texts of thousands of
  // characters.
  ASSERT_TRUE(exact.output == fast.output);
}

TEST(Utf8FastPathTest, DecodeStepsEqualTheExactSteps) {
  const struct {
    const char* name;
    std::string character;  // The text repeats it, or the characters of it.
  } kTexts[] = {
      {"ASCII", "abcdefgh"},
      {"two-byte", "\xC3\xA9\xD0\x96\xDF\xBF"},
      {"three-byte", "\xE4\xB8\xAD\xE6\x96\x87\xEF\xBF\xBD"},
      {"four-byte", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
      {"mixed",
       "ab\xC3\xA9\xE4\xB8\xAD"
       "c\xF0\x9F\x98\x80\x7F"},
  };
  const struct {
    const char* fault;
    std::string bytes;
  } kPlants[] = {
      {"well-formed edges",
       Bytes({0x00, 0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xED, 0x9F,
              0xBF, 0xEE, 0x80, 0x80, 0xEF, 0xBF, 0xBF})},
      {"first and last four-byte",
       Bytes({0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF})},
      {"stray continuation", Bytes({0x80})},
      {"stray last continuation", Bytes({0xBF})},
      {"five-byte lead", Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
      {"six-byte lead", Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80})},
      {"FF", Bytes({0xFF})},
      {"two-byte, bad second", Bytes({0xC2, 0x41})},
      {"three-byte, bad second", Bytes({0xE1, 0xC0, 0x80})},
      {"three-byte, bad third", Bytes({0xE1, 0x80, 0x41})},
      {"four-byte, bad fourth", Bytes({0xF1, 0x80, 0x80, 0x41})},
      {"ED, ASCII second", Bytes({0xED, 0x41, 0x80})},
      {"overlong two-byte", Bytes({0xC0, 0xAF})},
      {"overlong C1", Bytes({0xC1, 0xBF})},
      {"overlong three-byte", Bytes({0xE0, 0x9F, 0xBF})},
      {"overlong four-byte", Bytes({0xF0, 0x8F, 0xBF, 0xBF})},
      {"first surrogate", Bytes({0xED, 0xA0, 0x80})},
      {"last surrogate", Bytes({0xED, 0xBF, 0xBF})},
      {"above U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80})},
      {"lead F5", Bytes({0xF5, 0x80, 0x80, 0x80})},
      {"lead F7", Bytes({0xF7, 0xBF, 0xBF, 0xBF})},
  };
  // Cut short at the end of the input.
  const std::string kTruncations[] = {
      Bytes({0xC2}), Bytes({0xE2, 0x82}),
      Bytes({0xE0}), Bytes({0xF0, 0x9F, 0x98}),
      Bytes({0xF4}), Bytes({0xF8, 0x88}),
  };
  for (const auto& text : kTexts) {
    SCOPED_TRACE(text.name);
    std::string base;
    // The text has to reach past the first chunk and the 64 bytes kept after it, or the resize
    // below would pad it with zeros instead of cutting it.
    while (base.size() < 3 * kChunkBufferBytes)
      base += text.character;
    // The input position where the first full buffer ends, found by running a step because it
    // depends on the text: 4096 units take 4096 bytes of ASCII but 12288 bytes of three-byte
    // characters.
    const size_t boundary =
        DecodeSteps(base, kDecodeChunkUnits).steps[0].consumed;
    // The cut may fall inside a character: 64 bytes are 21 three-byte characters and one byte
    // more. That does no harm, as the test compares steps and does not ask for success.
    base.resize(boundary + 64);
    std::vector<std::string> inputs;
    for (size_t offset : PlantOffsets(boundary, base.size())) {
      // An offset may lie inside a character of the text. The plant then also cuts that character
      // in two, which adds ill-formed input around the planted bytes.
      for (const auto& plant : kPlants)
        inputs.push_back(base.substr(0, offset) + plant.bytes +
                         base.substr(offset));
      // Nothing is added after these, so that the input really ends inside the character.
      for (const auto& truncation : kTruncations)
        inputs.push_back(base.substr(0, offset) + truncation);
    }
    for (const std::string& input : inputs) {
      // Exactly the input's bytes, so that AddressSanitizer sees any read
      // past its end (a string has its terminator there).
      const std::vector<unsigned char> bytes(input.begin(), input.end());
      const unsigned char* begin = bytes.data();
      const unsigned char* end = begin + bytes.size();
      // Runs every variant directly through its table entry, so the active variant does not matter
      // here.
      for (const Utf8Steps* variant : kVariants) {
        for (const auto& policy : kDecodePolicies) {
          ExpectSameSteps(
              RunSteps<std::u16string>(begin, end, kDecodeChunkUnits,
                                       policy.exact),
              RunSteps<std::u16string>(begin, end, kDecodeChunkUnits,
                                       variant->*policy.fast));
          // Stops at the first difference. The message adds the variant, the policy and the start
          // of the input, which the comparison itself does not know.
          if (HasFailure()) {
            ADD_FAILURE() << variant->name << ", " << policy.name << ": "
                          << Hex(input.substr(0, 64)) << "... (" << input.size()
                          << " bytes)";
            return;
          }
        }
      }
    }
  }
}

TEST(Utf8FastPathTest, EncodeStepsEqualTheExactSteps) {
  const struct {
    const char* name;
    std::u16string character;
  } kTexts[] = {
      {"ASCII", u"abcdefgh"},
      {"two-byte", u"\u00E9\u0416\u07FF"},
      {"three-byte", u"\u4E2D\u6587\uFFFD"},
      {"three-byte edges", u"\u0800\uD7FF\uE000\uFFFF"},
      {"four-byte", u"\U0001F600\U0010FFFF"},
      {"mixed", u"ab\u00E9\u4E2Dc\U0001F600\u007F"},
      {"mixed, no pair", u"ab\u00E9\u4E2Dc\u0080\uFFFD\u007F\u07FF"},
      // Seven three-byte forms and a pair: the most a block of eight writes.
      {"three-byte, then a pair",
       u"\u4E2D\u6587\uFFFD\u4E2D\u6587\uFFFD\u4E2D\U0001F600"},
  };
  const struct {
    const char* fault;
    std::u16string units;
  } kPlants[] = {
      {"form edges", std::u16string{0x0000, 0x007F, 0x0080, 0x07FF, 0x0800,
                                    0xD7FF, 0xE000, 0xFFFF}},
      {"first and last pair", std::u16string{0xD800, 0xDC00, 0xDBFF, 0xDFFF}},
      {"high before ASCII", std::u16string{0xD800, u'A'}},
      {"high before high", std::u16string{0xDBFF, 0xD800}},
      {"lone low", std::u16string{0xDC00}},
      {"low before high", std::u16string{0xDFFF, 0xD800}},
      {"low before low", std::u16string{0xDFFF, 0xDC00}},
  };
  for (const auto& text : kTexts) {
    SCOPED_TRACE(text.name);
    std::u16string base;
    // Units this time, and more of them than the first step takes, so that the resize below cuts
    // the text.
    while (base.size() < 3 * kEncodeChunkBytes)
      base += text.character;
    // Counted in units: 8192 bytes hold 4096 units of two-byte text, 2730 of three-byte text, and
    // 4096 of pairs, which take four bytes for two units.
    const size_t boundary =
        EncodeSteps(base, kEncodeChunkBytes).steps[0].consumed;
    base.resize(boundary + 64);
    std::vector<std::u16string> inputs;
    for (size_t offset : PlantOffsets(boundary, base.size())) {
      // An offset between the halves of a pair leaves a high surrogate before the plant. A plant
      // that starts with DC00 then completes a new pair, while one that starts with an A leaves
      // the half unpaired.
      for (const auto& plant : kPlants)
        inputs.push_back(base.substr(0, offset) + plant.units +
                         base.substr(offset));
      // A high surrogate as the last unit.
      inputs.push_back(base.substr(0, offset) + char16_t{0xDBFF});
    }
    for (const std::u16string& input : inputs) {
      // Exactly the input's units, as for decoding.
      const std::vector<char16_t> units(input.begin(), input.end());
      const char16_t* begin = units.data();
      const char16_t* end = begin + units.size();
      for (const Utf8Steps* variant : kVariants) {
        for (const auto& policy : kEncodePolicies) {
          ExpectSameSteps(RunSteps<std::string>(begin, end, kEncodeChunkBytes,
                                                policy.exact),
                          RunSteps<std::string>(begin, end, kEncodeChunkBytes,
                                                variant->*policy.fast));
          // One difference is enough; going on would repeat it for the inputs that follow.
          if (HasFailure()) {
            ADD_FAILURE() << variant->name << ", " << policy.name
                          << ": input of " << input.size() << " units";
            return;
          }
        }
      }
    }
  }
}

TEST(Utf8FastPathTest, ResultCapacityStaysWithinTwiceItsSize) {
  // Three kinds of text with different ratios of bytes to units. A result block sized for the
  // worst case would fail: the three-byte text has 1572864 bytes for 524288 units, so one unit per
  // byte would be three times what is needed.
  const std::string kTexts[] = {
      std::string(1 << 20, 'a'),
      EncodeUtf8(std::u16string(1 << 19, u'\u4E2D')),
      EncodeUtf8(std::u16string(100000, u'\u00E9')),
  };
  for (const std::string& text : kTexts) {
    const std::u16string wide = DecodeUtf8(text);
    EXPECT_LE(wide.capacity(), 2 * wide.size());
    // The way back has its own worst case, three bytes for each unit, which would be three times
    // too much for the ASCII text.
    const std::string narrow = EncodeUtf8(wide);
    EXPECT_LE(narrow.capacity(), 2 * narrow.size());
  }
}

}  // namespace
}  // namespace vorel
