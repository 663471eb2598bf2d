#include "render/store/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/testing/test_files.h"

namespace qel_cef {

namespace {

// Every case would block forever if the open or the read waited for a
// writer; the test's time limit then fails it.
class ReadWholeFilePosixTest : public testing::Test {
 protected:
  std::filesystem::path MakeFifo(const char16_t* name) const {
    const std::filesystem::path path = temp_dir_.path() / name;
    EXPECT_EQ(0, mkfifo(path.c_str(), 0600));
    return path;
  }

  vorel::ScopedTempDir temp_dir_;
};

TEST_F(ReadWholeFilePosixTest, RefusesAnythingButARegularFileWithoutWaiting) {
  const std::filesystem::path fifo = MakeFifo(u"fifo.dat");
  const std::filesystem::path held_fifo = MakeFifo(u"held.dat");
  // A writer that holds the FIFO open but never writes.
  const int writer = open(held_fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_LE(0, writer);
  const struct {
    const char* name;
    std::u16string path;
  } kCases[] = {
      {"FIFO without a writer", WidePath(fifo)},
      {"FIFO with a silent writer", WidePath(held_fifo)},
      {"endless character device", u"/dev/zero"},
      {"terminal-like device", u"/dev/null"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string contents = "unchanged";
    EXPECT_FALSE(ReadWholeFile(c.path, &contents));
    EXPECT_EQ("unchanged", contents);
  }
  close(writer);
}

TEST_F(ReadWholeFilePosixTest, DataFileThatIsAFifoAnswersEmpty) {
  MakeFifo(u"_db_cef_data.dat");
  CefDataCache* store = CefDataCache::GetInstance();
  store->SetDataFolder(WidePath(temp_dir_.path()) + kPathSeparator);
  EXPECT_EQ("", store->Get("token"));
}

}  // namespace

}  // namespace qel_cef
