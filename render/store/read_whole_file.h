#ifndef RENDER_STORE_READ_WHOLE_FILE_H_
#define RENDER_STORE_READ_WHOLE_FILE_H_

#include <cstdint>
#include <string>

// Files of this size or more are refused without being read.
inline constexpr uint64_t kReadWholeFileLimit = uint64_t{1} << 32;

// Reads the file at |path| into |contents|, which takes the file's size.
// Returns true when that many bytes were read. When the file cannot be opened
// or measured, is not a regular file, or is too large, returns false and
// leaves |contents| as it was; it never waits for data (as from a FIFO), and
// on Windows waits at most about a second for a writer that holds the file
// without sharing it. After a short read |contents| keeps its size, the bytes
// read followed by zero bytes. Others may read and write the file while it is
// open. Throws std::bad_alloc or std::length_error when the file does not fit
// in memory.
bool ReadWholeFile(const std::u16string& path, std::string* contents);

#endif  // RENDER_STORE_READ_WHOLE_FILE_H_
