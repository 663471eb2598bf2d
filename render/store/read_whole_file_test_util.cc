#include "render/store/read_whole_file_test_util.h"

#include <chrono>
#include <fstream>
#include <system_error>

namespace test {

ScopedTempDir::ScopedTempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  const auto stamp =
      std::chrono::steady_clock::now().time_since_epoch().count();
  for (unsigned attempt = 0;; ++attempt) {
    path_ = base / ("render_test_" + std::to_string(stamp) + "_" +
                    std::to_string(attempt));
    if (std::filesystem::create_directory(path_))
      return;
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string WidePath(const std::filesystem::path& path) {
  return path.u16string();
}

void WriteTestFile(const std::filesystem::path& path,
                   const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test
