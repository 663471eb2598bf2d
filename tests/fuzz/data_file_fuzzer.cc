// Fuzzes the data-file lookup: the input is the whole content of the data
// file, looked up by the bridge's keys and by a key taken from the input. An
// exception escaping a lookup ends the run as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/testing/test_files.h"

namespace {

// Ends the run as a crash, naming the broken invariant, unless |condition|.
void Check(bool condition, const char* invariant) {
  if (condition)
    return;
  std::fprintf(stderr, "data_file_fuzzer: %s\n", invariant);
  std::abort();
}

// The data file in a temporary data folder that the store is given on first
// use; the folder is removed at exit.
const std::filesystem::path& DataFilePath() {
  static const vorel::ScopedTempDir temp_dir;
  static const std::filesystem::path path = [] {
    CefDataCache::GetInstance()->SetDataFolder(
        qel_cef::WidePath(temp_dir.path()) + kPathSeparator);
    return qel_cef::TestDataFile(temp_dir.path());
  }();
  return path;
}

// The bytes between the first two double quotes of |input|, so that the key
// is often a member name of the document; empty without two quotes.
std::string KeyFrom(const std::string& input) {
  const size_t open = input.find('"');
  if (open == std::string::npos)
    return std::string();
  const size_t close = input.find('"', open + 1);
  if (close == std::string::npos)
    return std::string();
  return input.substr(open + 1, close - open - 1);
}

}  // namespace

// jsoncpp is built without frame pointers: allocation stacks taken inside its
// recursive parser pick up stale frames, a new stack nearly every time, and
// AddressSanitizer's stack store grows until the fuzzer's memory limit. Three
// frames keep the stacks few.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=3";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  qel_cef::WriteTestFile(DataFilePath(), input);

  const CefDataCache* store = CefDataCache::GetInstance();
  const std::string answers[] = {store->Get("auth"), store->Get("token"),
                                 store->Get(KeyFrom(input))};

  // Member names are quoted strings: a document text (the bytes before the
  // first zero byte) without a double quote has no member to answer with.
  if (input.substr(0, input.find('\0')).find('"') == std::string::npos) {
    for (const std::string& answer : answers)
      Check(answer.empty(), "a document without a member name answered");
  }
  return 0;
}
