#include "host/cef_browser/screenshots.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace host {

namespace {

// Writes PICTURE's bytes to the file at PATH; false when they are not all
// there.
bool WritePicture(const std::string& path,
                  const std::vector<uint8_t>& picture) {
  std::ofstream file(std::filesystem::u8path(path),
                     std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(picture.data()),
             static_cast<std::streamsize>(picture.size()));
  file.close();
  return !file.fail();
}

}  // namespace

void Screenshots::Painted(const void* buffer, int width, int height) {
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  picture_.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
  width_ = width;
  height_ = height;
  for (Asked& asked : asked_) {
    if (asked.stage == Asked::Stage::kPaint)
      asked.stage = Asked::Stage::kPainted;
  }
}

void Screenshots::Ask(const Json::Value& id,
                      const std::string& path,
                      const std::string& frame_id) {
  asked_.push_back({id, path, frame_id});
}

bool Screenshots::FrameDrawn(const std::string& frame_id) {
  for (Asked& asked : asked_) {
    if (asked.frame_id == frame_id && asked.stage == Asked::Stage::kFrame) {
      asked.stage = Asked::Stage::kPaint;
      return true;
    }
  }
  return false;
}

bool Screenshots::Due() const {
  for (const Asked& asked : asked_) {
    if (asked.stage == Asked::Stage::kPainted)
      return true;
  }
  return false;
}

std::vector<Screenshots::Outcome> Screenshots::Save() {
  std::vector<Outcome> outcomes;
  std::vector<Asked> waiting;
  for (Asked& asked : asked_) {
    if (asked.stage != Asked::Stage::kPainted) {
      waiting.push_back(std::move(asked));
      continue;
    }
    Outcome outcome;
    outcome.id = asked.id;
    if (picture_.empty()) {
      outcome.error = "the view painted an empty picture";
    } else if (!WritePicture(asked.path, picture_)) {
      outcome.error = "cannot write the picture";
    } else {
      outcome.width = width_;
      outcome.height = height_;
    }
    outcomes.push_back(std::move(outcome));
  }
  asked_ = std::move(waiting);
  return outcomes;
}

}  // namespace host
