/*
 * Keeps a copy of the latest painted picture and a queue of screenshot requests. Painted replaces
 * the picture, Ask queues a path, Due tells from the two time stamps whether to write now, and
 * Save empties the queue into files. Save does not check Due itself, so the caller has to.
 */
#include "host/cef_browser/screenshots.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace host {

namespace {

constexpr uint32_t kLeastWaitMs = 300;
constexpr uint32_t kQuietMs = 150;
constexpr uint32_t kLongestWaitMs = 2000;

// Writes PICTURE's bytes to the file at PATH; false when they are not all
// there.
bool WritePicture(const std::string& path,
                  const std::vector<uint8_t>& picture) {
  std::ofstream file(std::filesystem::u8path(path),
                     std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(picture.data()),
             static_cast<std::streamsize>(picture.size()));
  file.close();
  // A failed open, write or final flush in close leaves the fail bit set, so one check at the end
  // covers them.
  return !file.fail();
}

}  // namespace

void Screenshots::Painted(const void* buffer,
                          int width,
                          int height,
                          uint32_t now_ms) {
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  // Four bytes a pixel; widening first keeps the product out of int arithmetic.
  picture_.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
  width_ = width;
  height_ = height;
  painted_ms_ = now_ms;
}

void Screenshots::Ask(const Json::Value& id,
                      const std::string& path,
                      uint32_t now_ms) {
  asked_.push_back({id, path});
  // One time serves the whole queue, so a new request restarts the wait for earlier ones.
  asked_ms_ = now_ms;
}

bool Screenshots::Due(uint32_t now_ms) const {
  // Unsigned subtraction survives a clock wrap: 0x100 - 0xFFFFFF00 is 0x200, or 512 ms.
  const uint32_t waited = now_ms - asked_ms_;
  return !asked_.empty() && waited >= kLeastWaitMs &&
         (now_ms - painted_ms_ >= kQuietMs || waited >= kLongestWaitMs);
}

std::vector<Screenshots::Outcome> Screenshots::Save() {
  std::vector<Outcome> outcomes;
  // The queue is emptied up front, so a request that fails is answered with its error and not
  // tried again.
  for (const Asked& asked : std::exchange(asked_, {})) {
    Outcome outcome;
    outcome.id = asked.id;
    if (picture_.empty()) {
      outcome.error = "nothing has been painted yet";
    } else if (!WritePicture(asked.path, picture_)) {
      outcome.error = "cannot write the picture";
    } else {
      outcome.width = width_;
      outcome.height = height_;
    }
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

}  // namespace host
