#include <filesystem>
#include <stdexcept>
#include <string>

#include "gtest/gtest.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/store/read_whole_file.h"
#include "render/testing/test_files.h"

namespace qel_cef {

namespace {

// In a 32-bit process a string holds less than 1 GiB, far below the 4 GiB
// that the read refuses unasked.
const uint64_t kTooLargeToHold = std::string().max_size() + uint64_t{1};

// A data file that begins with an object answering "auth" and is then made
// larger than memory can hold.
class DataFileTooLargeTest : public testing::Test {
 protected:
  void SetUp() override {
    CefDataCache::GetInstance()->SetDataFolder(WidePath(temp_dir_.path()) +
                                               kPathSeparator);
    WriteTestFile(path_, R"({"auth":"x"})");
  }

  vorel::ScopedTempDir temp_dir_;
  const std::filesystem::path path_ = TestDataFile(temp_dir_.path());
};

TEST_F(DataFileTooLargeTest, LookupAnswersEmpty) {
  ASSERT_EQ("x", CefDataCache::GetInstance()->Get("auth"));
  const struct {
    const char* name;
    uint64_t size;
  } kCases[] = {
      {"one byte more than a string holds", kTooLargeToHold},
      {"3 GiB", uint64_t{3} << 30},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ExtendSparse(path_, c.size));
    EXPECT_EQ("", CefDataCache::GetInstance()->Get("auth"));
  }
}

TEST_F(DataFileTooLargeTest, ReadThrowsAndLeavesContentsUnchanged) {
  ASSERT_TRUE(ExtendSparse(path_, kTooLargeToHold));
  std::string contents = "unchanged";
  EXPECT_THROW(ReadWholeFile(WidePath(path_), &contents), std::length_error);
  EXPECT_EQ("unchanged", contents);
  // The file was closed: it can be removed at once.
  EXPECT_TRUE(std::filesystem::remove(path_));
}

}  // namespace

}  // namespace qel_cef
