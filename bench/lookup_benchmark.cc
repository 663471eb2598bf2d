#include <string>

#include "benchmark/benchmark.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/store/read_whole_file_test_util.h"

namespace {

// One lookup in a data file of the usual size: open, size query, read and
// parse.
void BM_LookUpSmallDataFile(benchmark::State& state) {
  test::ScopedTempDir temp_dir;
  test::WriteTestFile(temp_dir.path() / u"_db_cef_data.dat",
                      R"({"auth":")" + std::string(64, 'a') + R"(","token":")" +
                          std::string(512, 't') +
                          R"(","user":{"id":42,"name":"u1"}})");
  CefDataCache* store = CefDataCache::GetInstance();
  store->SetDataFolder(test::WidePath(temp_dir.path()) + kPathSeparator);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->Get("token"));
  }
}
BENCHMARK(BM_LookUpSmallDataFile);

}  // namespace

BENCHMARK_MAIN();
