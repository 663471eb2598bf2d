#ifndef HOST_SCOPED_TEMP_DIR_H_
#define HOST_SCOPED_TEMP_DIR_H_

#include <string>

namespace host {

// A fresh folder under $TMPDIR (or /tmp), removed with its contents when the
// object goes away.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir();

  // The folder, without a trailing slash; empty when it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Removes PATH and everything under it; true when nothing is left.
bool RemoveRecursively(const std::string& path);

// Writes CONTENTS to PATH, creating the folders on the way; true on success.
bool WriteFile(const std::string& path, const std::string& contents);

// Reads the whole file at PATH into CONTENTS; true on success.
bool ReadFile(const std::string& path, std::string* contents);

}  // namespace host

#endif  // HOST_SCOPED_TEMP_DIR_H_
