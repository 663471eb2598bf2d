// CefDataCache::Get over a platform part of ReadWholeFile, linked in place of
// the real one, whose directory entry may report more bytes than the file
// yields: a file that shrank between the two.

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "render/store/data_cache.h"
#include "render/store/read_whole_file.h"

namespace {

// What every open yields and what every directory entry reports.
std::string g_bytes;
uint64_t g_reported_size = 0;

}  // namespace

namespace internal {

FILE* OpenForSharedReading(const std::u16string& /* path */) {
  FILE* file = std::tmpfile();
  if (file) {
    std::fwrite(g_bytes.data(), 1, g_bytes.size(), file);
    std::rewind(file);
  }
  return file;
}

bool GetDirectoryEntrySize(const std::u16string& /* path */, uint64_t* size) {
  *size = g_reported_size;
  return true;
}

}  // namespace internal

namespace {

TEST(DataFileShortReadTest, LookupParsesWhatWasRead) {
  const struct {
    const char* name;
    std::string bytes;
    uint64_t reported_size;
    const char* auth;
  } kCases[] = {
      {"as measured", R"({"auth":"a-1"})", 14, "a-1"},
      // The read comes up short; the zero bytes after it end the document.
      {"shrank", R"({"auth":"a-1"})", 100, "a-1"},
      {"shrank to a cut document", R"({"auth":"a-1)", 100, ""},
  };
  CefDataCache::GetInstance()->SetDataFolder(u"Tallowbrook/");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_bytes = c.bytes;
    g_reported_size = c.reported_size;
    std::string contents;
    EXPECT_EQ(c.bytes.size() == c.reported_size,
              ReadWholeFile(u"any", &contents));
    EXPECT_EQ(c.auth, CefDataCache::GetInstance()->Get("auth"));
  }
}

}  // namespace
