/*
 * Collects input blocks in one buffer and cuts whole lines out of it, remembering how far it has
 * searched so that a long line's earlier blocks are not searched again.
 */
#include "standin/channel/line_reader.h"

namespace standin {

void LineReader::Append(const char* data, size_t size) {
  // What was taken goes before the buffer grows.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    // Waiting until half the buffer is taken keeps the bytes moved here no more than those
    // dropped.
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
  }
  buffer_.append(data, size);
}

bool LineReader::Next(std::string& line) {
  const size_t end = buffer_.find('\n', scanned_);
  if (end == std::string::npos) {
    scanned_ = buffer_.size();
    return false;
  }
  size_t length = end - start_;
  if (length > 0 && buffer_[end - 1] == '\r')
    --length;
  line.assign(buffer_, start_, length);
  start_ = end + 1;
  scanned_ = start_;
  return true;
}

std::string LineReader::TakeRest() {
  std::string rest = buffer_.substr(start_);
  buffer_.clear();
  start_ = 0;
  scanned_ = 0;
  return rest;
}

}  // namespace standin
