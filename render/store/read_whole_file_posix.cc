#include "render/store/read_whole_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/utf8.h"

namespace {

// Closes a file descriptor when it goes out of scope.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  ~ScopedFd() {
    if (fd_ >= 0)
      close(fd_);
  }

  int get() const { return fd_; }

 private:
  const int fd_;
};

// Reads |size| bytes into |buffer|; false when the file ends before or a read
// fails.
bool ReadFully(int fd, char* buffer, size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, buffer, size);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    buffer += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

// The open never waits: a FIFO or a device opens at once without blocking
// and is then refused, as Windows cannot open them as data files either. The
// size comes from the open file, so it is the size of the file being read.
bool ReadWholeFile(const std::u16string& path, std::string* contents) {
  ScopedFd file(open(vorel::EncodeUtf8(path).c_str(),
                     O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0)
    return false;
  struct stat entry;
  if (fstat(file.get(), &entry) != 0 || !S_ISREG(entry.st_mode) ||
      static_cast<uint64_t>(entry.st_size) >= kReadWholeFileLimit) {
    return false;
  }
  contents->resize(static_cast<size_t>(entry.st_size));
  return ReadFully(file.get(), &(*contents)[0], contents->size());
}
