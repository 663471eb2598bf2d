#ifndef RENDER_TESTING_TEST_FILES_H_
#define RENDER_TESTING_TEST_FILES_H_

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/scoped_temp_dir.h"

namespace qel_cef {

// |path| as the platform's file functions take it, with no conversion that
// could reject it: UTF-8 bytes on POSIX, UTF-16 units on Windows. Unpaired
// surrogates thus pass through as ReadWholeFile passes them.
std::filesystem::path NativePath(const std::u16string& path);

// |path| as ReadWholeFile takes it.
std::u16string WidePath(const std::filesystem::path& path);

// The data file that the store reads when its data folder is |folder| with
// a separator at the end.
std::filesystem::path TestDataFile(const std::filesystem::path& folder);

// Creates or replaces the file at |path| with exactly |bytes|.
void WriteTestFile(const std::filesystem::path& path, const std::string& bytes);

// Extends the file at |path| to |size| bytes without writing the new ones, so
// that the file system keeps them as a hole. Returns false on failure.
bool ExtendSparse(const std::filesystem::path& path, uint64_t size);

// A file whose reported size is larger than what reading it yields (a
// sysfs attribute), for short reads; it may be missing.
std::u16string ShortReadFilePath();

// Starts `/bin/sh -c |script|` and returns without waiting for it. Under
// Wine the shell is a Unix process, which Windows' sharing rules do not bind.
// False when no shell can be started.
bool StartShell(const std::string& script);

// |path| as the shell of StartShell names it; empty when it cannot be told.
std::string ShellPath(const std::filesystem::path& path);

}  // namespace qel_cef

#endif  // RENDER_TESTING_TEST_FILES_H_
