#ifndef TESTS_TOOLS_SCOPED_TEMP_DIR_H_
#define TESTS_TOOLS_SCOPED_TEMP_DIR_H_

#include <filesystem>

namespace test_tools {

// A new folder under the system's temporary folder ($TMPDIR on POSIX),
// removed with everything in it when the object goes.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir();

  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace test_tools

#endif  // TESTS_TOOLS_SCOPED_TEMP_DIR_H_
