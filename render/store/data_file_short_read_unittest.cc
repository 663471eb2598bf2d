// CefDataCache::Get over a ReadWholeFile linked in place of the real one,
// whose read may come up short: a file that shrank after it was measured.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "render/store/data_cache.h"
#include "render/store/read_whole_file.h"

namespace {

// What every read yields and the size every read reports.
std::string g_bytes;
uint64_t g_reported_size = 0;

}  // namespace

// Behaves as a read of a file that shrank after it was measured: the
// bytes read, then zero bytes up to the measured size.
bool ReadWholeFile(const std::u16string& /* path */, std::string* contents) {
  *contents = g_bytes;
  contents->resize(g_reported_size);
  return g_bytes.size() == g_reported_size;
}

namespace qel_cef {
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
    EXPECT_EQ(c.auth, CefDataCache::GetInstance()->Get("auth"));
  }
}

}  // namespace

}  // namespace qel_cef
