#include "host/secrets/file_stamp.h"

#include <sys/stat.h>
#include <time.h>

#include "base/utf8.h"

namespace host {

namespace {

int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::u16string& path) {
  FileStamp stamp;
  struct stat info;
  if (stat(vorel::EncodeUtf8(path).c_str(), &info) != 0)
    return stamp;
  stamp.exists = true;
  stamp.size = static_cast<uint64_t>(info.st_size);
  stamp.modified_ns = Nanoseconds(info.st_mtim);
  // Changes of the file's node (a rename over it) and of its place.
  stamp.identity =
      Nanoseconds(info.st_ctim) ^ static_cast<int64_t>(info.st_ino);
  return stamp;
}

int64_t FileClockNowNs() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

}  // namespace host
