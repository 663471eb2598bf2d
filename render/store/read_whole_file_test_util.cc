/*
 * Helpers for the file tests: one turns a path into UTF-16, the other replaces a file's content
 * with exact bytes.
 */
#include "render/store/read_whole_file_test_util.h"

#include <fstream>

namespace test {

std::u16string WidePath(const std::filesystem::path& path) {
  return path.u16string();
}

void WriteTestFile(const std::filesystem::path& path,
                   const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test
