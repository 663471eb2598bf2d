/*
 * Takes a file's size, last write time and creation time from one attribute query by path, without
 * reading its contents, and takes the current time from the system clock.
 */
#include "host/secrets/file_stamp.h"

#include <windows.h>

namespace host {

namespace {

int64_t Nanoseconds(const FILETIME& time) {
  ULARGE_INTEGER units;
  units.LowPart = time.dwLowDateTime;
  units.HighPart = time.dwHighDateTime;
  return static_cast<int64_t>(units.QuadPart) * 100;
}

}  // namespace

FileStamp StampOf(const std::u16string& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(path.c_str()),
                            GetFileExInfoStandard, &data)) {
    // Whatever made the query fail, the default stamp stands for it: exists is false and the rest
    // zero.
    return stamp;
  }
  stamp.exists = true;
  // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32: high
  // 1 and low 5 give 4294967301.
  stamp.size =
      (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.modified_ns = Nanoseconds(data.ftLastWriteTime);
  // A file put in its place has a time of creation of its own.
  stamp.identity = Nanoseconds(data.ftCreationTime);
  return stamp;
}

int64_t FileClockNowNs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return Nanoseconds(now);
}

}  // namespace host
