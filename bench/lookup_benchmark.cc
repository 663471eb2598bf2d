// One data-file lookup against its floor: the same file opened, measured,
// read and closed with the bare system calls and parsed by the same jsoncpp
// reader, at the usual size and at larger ones.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "benchmark/benchmark.h"
#include "json/reader.h"
#include "json/value.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/testing/test_files.h"

namespace {

// A data file of about |size| bytes: the two members and padding after them.
std::string MakeDocument(size_t size) {
  std::string document = R"({"auth":")" + std::string(64, 'a') +
                         R"(","token":")" + std::string(96, 't') + R"(")";
  const std::string kPadding = R"(,"p":"0123456789abcdef")";
  while (document.size() + kPadding.size() + 1 <= size)
    document += kPadding;
  return document + "}";
}

class DataFile {
 public:
  explicit DataFile(size_t size) {
    qel_cef::WriteTestFile(path(), MakeDocument(size));
  }

  std::filesystem::path path() const {
    return qel_cef::TestDataFile(temp_dir_.path());
  }
  std::u16string folder() const {
    return qel_cef::WidePath(temp_dir_.path()) + kPathSeparator;
  }

 private:
  vorel::ScopedTempDir temp_dir_;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string ParseMember(const std::string& contents, const std::string& key) {
  Json::Reader reader;
  Json::Value root;
  reader.parse(contents, root);
  return std::as_const(root)[key].asString();
}
#pragma GCC diagnostic pop

// The four system calls a lookup cannot do without.
std::string FloorLookup(const char* path, const std::string& key) {
  const int fd = open(path, O_RDONLY);
  struct stat entry;
  fstat(fd, &entry);
  std::string contents(static_cast<size_t>(entry.st_size), '\0');
  benchmark::DoNotOptimize(read(fd, contents.data(), contents.size()));
  close(fd);
  return ParseMember(contents, key);
}

// The earlier read: stdio, with the size asked by path after the open.
std::string StdioLookup(const char* path, const std::string& key) {
  FILE* file = fopen(path, "rb");
  struct stat entry;
  stat(path, &entry);
  std::string contents(static_cast<size_t>(entry.st_size), '\0');
  benchmark::DoNotOptimize(fread(contents.data(), 1, contents.size(), file));
  fclose(file);
  return ParseMember(contents, key);
}
void BM_Lookup_render(benchmark::State& state) {
  DataFile file(static_cast<size_t>(state.range(0)));
  CefDataCache* store = CefDataCache::GetInstance();
  store->SetDataFolder(file.folder());
  for (auto _ : state)
    benchmark::DoNotOptimize(store->Get("token"));
}

void BM_Lookup_floor(benchmark::State& state) {
  DataFile file(static_cast<size_t>(state.range(0)));
  const std::string path = file.path().string();
  for (auto _ : state)
    benchmark::DoNotOptimize(FloorLookup(path.c_str(), "token"));
}

void BM_Lookup_stdio(benchmark::State& state) {
  DataFile file(static_cast<size_t>(state.range(0)));
  const std::string path = file.path().string();
  for (auto _ : state)
    benchmark::DoNotOptimize(StdioLookup(path.c_str(), "token"));
}

BENCHMARK(BM_Lookup_render)->Arg(200)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_Lookup_floor)->Arg(200)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_Lookup_stdio)->Arg(200)->Arg(64 << 10)->Arg(4 << 20);

}  // namespace

BENCHMARK_MAIN();
