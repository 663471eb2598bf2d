// Heap use of the conversions on large inputs, counted by a replaced global
// operator new; hence a program of its own.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "base/utf8.h"

namespace {

// Each block carries its size in front, so that frees can be counted.
constexpr size_t kHeader = 16;

size_t g_live = 0;
size_t g_peak = 0;
size_t g_largest_freed = 0;
size_t g_allocations = 0;

void* Allocate(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block)
    throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  g_live += size;
  ++g_allocations;
  if (g_live > g_peak)
    g_peak = g_live;
  return static_cast<char*>(block) + kHeader;
}

void Free(void* pointer) {
  if (!pointer)
    return;
  void* block = static_cast<char*>(pointer) - kHeader;
  const size_t size = *static_cast<size_t*>(block);
  g_live -= size;
  if (size > g_largest_freed)
    g_largest_freed = size;
  std::free(block);
}

}  // namespace

void* operator new(size_t size) {
  return Allocate(size);
}
void* operator new[](size_t size) {
  return Allocate(size);
}
void operator delete(void* pointer) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
  Free(pointer);
}

namespace vorel {
namespace {

constexpr size_t kInputBytes = size_t{64} << 20;

// Heap of one call, above what was live before it.
struct Use {
  size_t peak;
  size_t largest_freed;
  size_t allocations;
};

template <typename Call>
Use Measure(Call call) {
  const size_t before = g_live;
  g_peak = before;
  g_largest_freed = 0;
  g_allocations = 0;
  call();
  return {g_peak - before, g_largest_freed, g_allocations};
}

// The only heap a call uses is its result: the block it ends in and, while
// it grows or is cut down, the one block it came from, never a buffer or a
// second copy. Text of one kind throughout is allocated once, with the room
// its first step predicts. |input_bound| is the most the input can give,
// which no block exceeds.
template <typename Result>
void ExpectOnlyTheResult(const Use& use,
                         const Result& result,
                         bool one_kind,
                         size_t input_bound) {
  const size_t unit = sizeof(typename Result::value_type);
  const size_t result_bytes = (result.capacity() + 1) * unit;
  EXPECT_LE(use.peak, result_bytes + use.largest_freed);
  EXPECT_LE(use.largest_freed, (input_bound + input_bound / 64 + 1) * unit);
  EXPECT_LE(result.capacity(), 2 * result.size());
  if (one_kind) {
    EXPECT_EQ(1u, use.allocations);
    EXPECT_LE(result.capacity(), result.size() + result.size() / 64 + 1);
  }
  ::testing::Test::RecordProperty(
      "peak_per_result_byte_x1000",
      static_cast<int>(use.peak * 1000 / result_bytes));
}

// Texts whose first steps predict their size, and texts whose start
// predicts far too little (three bytes a unit follow one) or too much.
std::u16string Ascii() {
  return std::u16string(kInputBytes, u'a');
}
std::u16string Chinese() {
  return std::u16string(kInputBytes / 3, u'\u4E2D');
}
std::u16string Emoji() {
  std::u16string text;
  text.reserve(kInputBytes / 2);
  while (text.size() < kInputBytes / 2)
    text += u"\U0001F600";
  return text;
}
std::u16string AsciiThenChinese() {
  return std::u16string(16384, u'a') + Chinese();
}
std::u16string ChineseThenAscii() {
  return std::u16string(16384, u'\u4E2D') + Ascii();
}

TEST(Utf8MemoryTest, DecodeUsesNoHeapButItsResult) {
  const struct {
    const char* name;
    std::u16string (*text)();
    bool one_kind;
  } kCases[] = {
      {"ASCII", Ascii, true},
      {"three-byte", Chinese, true},
      {"four-byte", Emoji, true},
      {"ASCII, then three-byte", AsciiThenChinese, false},
      {"three-byte, then ASCII", ChineseThenAscii, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const size_t expected_units = c.text().size();
    const std::string input = EncodeUtf8(c.text());
    std::u16string result;
    const Use use = Measure([&] { result = DecodeUtf8(input); });
    ASSERT_EQ(expected_units, result.size());
    ExpectOnlyTheResult(use, result, c.one_kind, input.size());
  }
}

TEST(Utf8MemoryTest, EncodeUsesNoHeapButItsResult) {
  const struct {
    const char* name;
    std::u16string (*text)();
    size_t expected_bytes;
    bool one_kind;
  } kCases[] = {
      {"ASCII", Ascii, kInputBytes, true},
      {"three-byte", Chinese, kInputBytes / 3 * 3, true},
      {"four-byte", Emoji, kInputBytes, true},
      {"ASCII, then three-byte", AsciiThenChinese, 16384 + kInputBytes / 3 * 3,
       false},
      {"three-byte, then ASCII", ChineseThenAscii, 3 * 16384 + kInputBytes,
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u16string input = c.text();
    std::string result;
    const Use use = Measure([&] { result = EncodeUtf8(input); });
    ASSERT_EQ(c.expected_bytes, result.size());
    ExpectOnlyTheResult(use, result, c.one_kind, 3 * input.size());
  }
}

}  // namespace
}  // namespace vorel
