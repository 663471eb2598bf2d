/*
 * Converts between file paths and the store's UTF-16 strings and writes test files, leaving
 * NativePath to the platform.
 */
#include "render/testing/test_files.h"

#include <fstream>

#include "render/store/data_file_path.h"
#include "render/store/path_separator.h"

namespace qel_cef {

std::u16string WidePath(const std::filesystem::path& path) {
  return path.u16string();
}

std::filesystem::path TestDataFile(const std::filesystem::path& folder) {
  return NativePath(DataFileIn(WidePath(folder) + kPathSeparator));
}

void WriteTestFile(const std::filesystem::path& path,
                   const std::string& bytes) {
  // In text mode Windows would write \n as \r\n, changing the bytes.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qel_cef
