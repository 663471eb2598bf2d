/*
 * Checks ReadWholeFile on real files: exact bytes after a success, and an untouched string when
 * the file is refused before reading. Most tests create their file in the fixture's temporary
 * folder and pass its UTF-16 path to the reader. The last test covers the state in between, where
 * the string has been resized but the read comes up short.
 */
#include "render/store/read_whole_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "gtest/gtest.h"
#include "render/testing/test_files.h"

namespace qel_cef {

namespace {

using namespace std::string_literals;

class ReadWholeFileTest : public testing::Test {
 protected:
  std::filesystem::path PathOf(const std::u16string& name) const {
    return temp_dir_.path() / name;
  }

  vorel::ScopedTempDir temp_dir_;
};

TEST_F(ReadWholeFileTest, ReadsEveryByteUnchanged) {
  const struct {
    const char* name;
    std::u16string file_name;
    // The binary case needs the s suffix, since a plain literal would end at its first zero byte.
    // Its literal is split after \x1A because the hex escape would otherwise take in the d.
    std::string bytes;
  } kCases[] = {
      // Succeeds without reading; a longer string is cut to nothing.
      {"empty", u"empty.dat", ""},
      {"shorter than the string before", u"short.dat", "{}"},
      // No line-end translation, no end-of-file mark, zero bytes kept.
      {"binary", u"binary.dat",
       "a\r\nb\nc\x1A"
       "d\0e\xFF\r"s},
      {"beyond stdio buffers", u"large.dat", std::string(300000, 'x') + "end"},
      {"non-ASCII name", u"\u6570\u636e\u6587\u4ef6.dat", "{\"auth\":\"1\"}"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteTestFile(PathOf(c.file_name), c.bytes);
    // These 21 characters are longer than the 0 and 2 bytes of the first two cases, so a string
    // that was not shortened would show.
    std::string contents = "left over from before";
    EXPECT_TRUE(ReadWholeFile(WidePath(PathOf(c.file_name)), &contents));
    EXPECT_EQ(c.bytes, contents);
  }
}

TEST_F(ReadWholeFileTest, UnopenableFileLeavesContentsUnchanged) {
  std::filesystem::create_directory(PathOf(u"folder"));
  const struct {
    const char* name;
    std::u16string path;
  } kCases[] = {
      {"no file", WidePath(PathOf(u"missing.dat"))},
      {"no folder", WidePath(PathOf(u"missing") / u"file.dat")},
      {"a folder", WidePath(PathOf(u"folder"))},
      {"empty path", u""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string contents = "unchanged";
    EXPECT_FALSE(ReadWholeFile(c.path, &contents));
    EXPECT_EQ("unchanged", contents);
  }
}

TEST_F(ReadWholeFileTest, FileOf4GiBOrMoreIsRefusedUnread) {
  const struct {
    const char* name;
    uint64_t size;
  } kCases[] = {
      {"exactly 4 GiB", kReadWholeFileLimit},
      // Its low 32 bits alone would say 5 bytes.
      {"4 GiB and 5 bytes", kReadWholeFileLimit + 5},
  };
  const std::filesystem::path path = PathOf(u"huge.dat");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Truncates the file in each pass, so the second case also grows from 5 bytes instead of from
    // the size the first one left.
    WriteTestFile(path, "{\"a\"}");
    ASSERT_TRUE(ExtendSparse(path, c.size));
    // Without the full size on disk, a refusal would say nothing about the limit.
    ASSERT_EQ(c.size, std::filesystem::file_size(path));
    std::string contents = "unchanged";
    EXPECT_FALSE(ReadWholeFile(WidePath(path), &contents));
    EXPECT_EQ("unchanged", contents);
  }
}

TEST_F(ReadWholeFileTest, ReadsExtendedFileWhole) {
  const std::filesystem::path path = PathOf(u"sparse.dat");
  WriteTestFile(path, "abc");
  ASSERT_TRUE(ExtendSparse(path, 70000));
  std::string contents;
  EXPECT_TRUE(ReadWholeFile(WidePath(path), &contents));
  // The 3 written bytes are followed by 69997 zeros, which the extended part reads as.
  EXPECT_EQ("abc" + std::string(70000 - 3, '\0'), contents);
}

TEST_F(ReadWholeFileTest, ReadsFileThatAnotherWriterHoldsOpen) {
  const std::filesystem::path path = PathOf(u"shared.dat");
  std::ofstream writer(path, std::ios::binary);
  // The flush is needed: the bytes could otherwise still sit in the stream's buffer while the file
  // measures 0. The writer stays open during the read.
  writer << "{\"token\":\"t\"}" << std::flush;
  std::string contents;
  EXPECT_TRUE(ReadWholeFile(WidePath(path), &contents));
  EXPECT_EQ("{\"token\":\"t\"}", contents);
}

// Needs a file that yields fewer bytes than its reported size, as sysfs attributes do; where there
// is none, the test is skipped.
TEST(ReadWholeFileShortReadTest, KeepsTheMeasuredSize) {
  const std::u16string path = ShortReadFilePath();
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(NativePath(path), error);
  if (error)
    GTEST_SKIP() << "no sysfs attribute to read";
  std::string contents;
  EXPECT_FALSE(ReadWholeFile(path, &contents));
  ASSERT_EQ(size, contents.size());
  // The first zero byte marks where the data ended. With a size of 4096 and 5 bytes read, it is at
  // 5, the newline at 4, and 4091 zeros follow. Ruling out 0 and npos keeps the index read - 1
  // valid.
  const size_t read = contents.find('\0');
  ASSERT_NE(0u, read);
  ASSERT_NE(std::string::npos, read);
  EXPECT_EQ('\n', contents[read - 1]);
  EXPECT_EQ(std::string(size - read, '\0'), contents.substr(read));
}

}  // namespace

}  // namespace qel_cef
