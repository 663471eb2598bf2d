#ifndef RENDER_STORE_READ_WHOLE_FILE_H_
#define RENDER_STORE_READ_WHOLE_FILE_H_

#include <cstdint>
#include <cstdio>
#include <string>

// Files of this size or more are refused without being read.
inline constexpr uint64_t kReadWholeFileLimit = uint64_t{1} << 32;

// Reads the file at |path| into |contents|, which takes the size that the
// file's directory entry reports. Returns true when that many bytes were read.
// When the file cannot be opened or measured, or is too large, returns false
// and leaves |contents| as it was; after a short read |contents| keeps its
// size, the bytes read followed by zero bytes. Others may read and write the
// file while it is open. Throws std::bad_alloc or std::length_error when the
// file does not fit in memory.
bool ReadWholeFile(const std::u16string& path, std::string* contents);

namespace internal {

// The platform's part of ReadWholeFile: the file opened for reading in binary
// mode, others allowed to read and write it (null on failure), and the size
// that its directory entry reports.
FILE* OpenForSharedReading(const std::u16string& path);
bool GetDirectoryEntrySize(const std::u16string& path, uint64_t* size);

}  // namespace internal

#endif  // RENDER_STORE_READ_WHOLE_FILE_H_
