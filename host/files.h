#ifndef HOST_FILES_H_
#define HOST_FILES_H_

#include <string>

namespace host {

// Removes PATH and everything under it; true when nothing is left.
bool RemoveRecursively(const std::string& path);

// Writes CONTENTS to PATH, creating the folders on the way; true on success.
bool WriteFile(const std::string& path, const std::string& contents);

// Reads the whole file at PATH into CONTENTS; true on success.
bool ReadFile(const std::string& path, std::string* contents);

}  // namespace host

#endif  // HOST_FILES_H_
