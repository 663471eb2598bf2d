#ifndef STANDIN_CHANNEL_LINE_READER_H_
#define STANDIN_CHANNEL_LINE_READER_H_

#include <stddef.h>

#include <string>

namespace standin {

// Splits the bytes of a channel's input, as they arrive in blocks, into its
// lines: "\n" ends a line, and a "\r" before it is dropped.
class LineReader {
 public:
  // The size of the blocks a peer reads at a time.
  static constexpr size_t kBlockSize = 64 * 1024;

  void Append(const char* data, size_t size);

  // Takes the next whole line, without its end; false while none has come.
  bool Next(std::string& line);

  // Takes what came after the last line end (the input ended there).
  std::string TakeRest();

 private:
  std::string buffer_;
  // Where the lines not yet taken begin, and where to look for a line end.
  size_t start_ = 0;
  size_t scanned_ = 0;
};

}  // namespace standin

#endif  // STANDIN_CHANNEL_LINE_READER_H_
