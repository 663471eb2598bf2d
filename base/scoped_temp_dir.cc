#include "base/scoped_temp_dir.h"

#include <chrono>
#include <string>
#include <system_error>

namespace vorel {

namespace {

// Names already taken are tried again with the next number; a folder that
// cannot be made at all gives up after this many.
constexpr unsigned kAttempts = 100;

}  // namespace

ScopedTempDir::ScopedTempDir() {
  std::error_code error;
  const std::filesystem::path base =
      std::filesystem::temp_directory_path(error);
  if (error)
    return;
  const auto stamp =
      std::chrono::steady_clock::now().time_since_epoch().count();
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    const std::filesystem::path path =
        base / ("render_test_" + std::to_string(stamp) + "_" +
                std::to_string(attempt));
    if (std::filesystem::create_directory(path, error)) {
      path_ = path;
      return;
    }
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  if (!path_.empty())
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vorel
