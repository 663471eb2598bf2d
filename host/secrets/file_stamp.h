#ifndef HOST_SECRETS_FILE_STAMP_H_
#define HOST_SECRETS_FILE_STAMP_H_

#include <stdint.h>

#include <string>

namespace host {

// What tells one state of a file from another without reading it: its
// size and times as the file system keeps them (a replaced file is a new
// one), in nanoseconds of the file system's clock.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t modified_ns = 0;
  int64_t identity = 0;

  bool operator==(const FileStamp& other) const {
    return exists == other.exists && size == other.size &&
           modified_ns == other.modified_ns && identity == other.identity;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at PATH; !exists when there is none.
FileStamp StampOf(const std::u16string& path);

// The time now on the clock file times are taken from.
int64_t FileClockNowNs();

}  // namespace host

#endif  // HOST_SECRETS_FILE_STAMP_H_
