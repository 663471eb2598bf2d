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

void* Allocate(size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block)
    throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  g_live += size;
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

// Peak heap of one call, above what was live before it.
struct Use {
  size_t peak;
  size_t largest_freed;
};

template <typename Call>
Use Measure(Call call) {
  const size_t before = g_live;
  g_peak = before;
  g_largest_freed = 0;
  call();
  return {g_peak - before, g_largest_freed};
}

// The only heap a call uses is its result: the block it ends in and, while
// it grows, the block it grew from, never more than half the final one with
// the usual doubling. A buffer or a reserve sized by the input would show.
template <typename Result>
void ExpectOnlyTheResult(const Use& use, const Result& result) {
  const size_t result_bytes =
      (result.capacity() + 1) * sizeof(typename Result::value_type);
  EXPECT_LE(use.peak, result_bytes + use.largest_freed);
  EXPECT_LE(use.largest_freed, result_bytes / 2 + kHeader);
  EXPECT_LE(result.capacity(), 2 * result.size());
  ::testing::Test::RecordProperty(
      "peak_per_result_byte_x1000",
      static_cast<int>(use.peak * 1000 / result_bytes));
}

TEST(Utf8MemoryTest, DecodeUsesNoHeapButItsResult) {
  const struct {
    const char* name;
    std::string input;
    size_t expected_units;
  } kCases[] = {
      {"ASCII", std::string(kInputBytes, 'a'), kInputBytes},
      {"three-byte", EncodeUtf8(std::u16string(kInputBytes / 3, u'\u4E2D')),
       kInputBytes / 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::u16string result;
    const Use use = Measure([&] { result = DecodeUtf8(c.input); });
    ASSERT_EQ(c.expected_units, result.size());
    ExpectOnlyTheResult(use, result);
  }
}

TEST(Utf8MemoryTest, EncodeUsesNoHeapButItsResult) {
  const struct {
    const char* name;
    std::u16string input;
    size_t expected_bytes;
  } kCases[] = {
      {"ASCII", std::u16string(kInputBytes, u'a'), kInputBytes},
      {"three-byte", std::u16string(kInputBytes / 3, u'\u4E2D'),
       kInputBytes / 3 * 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string result;
    const Use use = Measure([&] { result = EncodeUtf8(c.input); });
    ASSERT_EQ(c.expected_bytes, result.size());
    ExpectOnlyTheResult(use, result);
  }
}

}  // namespace
}  // namespace vorel
