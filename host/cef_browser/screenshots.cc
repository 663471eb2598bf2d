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
  ++paints_;
  for (Asked& asked : asked_) {
    if (asked.stage == Asked::Stage::kPaint)
      asked.stage = Asked::Stage::kPainted;
  }
}

void Screenshots::Ask(const Json::Value& id,
                      const std::string& path,
                      const std::string& frame_id) {
  Asked asked;
  asked.id = id;
  asked.path = path;
  asked.frame_id = frame_id;
  asked.paints_before = paints_;
  asked_.push_back(std::move(asked));
}

Screenshots::Chain Screenshots::FrameDrawn(const std::string& frame_id) {
  Asked* asked = Find(frame_id);
  if (!asked)
    return Chain::kNotAsked;
  ++asked->chains;
  const bool quiet = paints_ == asked->paints_before;
  if ((quiet && asked->chains >= kLeastChains) ||
      asked->chains >= kMostChains) {
    asked->stage = Asked::Stage::kPaint;
    return Chain::kSettled;
  }
  return Chain::kAgain;
}

void Screenshots::ChainAgain(const std::string& frame_id,
                             const std::string& next_id) {
  if (Asked* asked = Find(frame_id)) {
    asked->frame_id = next_id;
    asked->paints_before = paints_;
  }
}

void Screenshots::Forget(const std::string& frame_id) {
  if (Asked* asked = Find(frame_id))
    asked_.erase(asked_.begin() + (asked - asked_.data()));
}

Screenshots::Asked* Screenshots::Find(const std::string& frame_id) {
  for (Asked& asked : asked_) {
    if (asked.frame_id == frame_id && asked.stage == Asked::Stage::kFrames)
      return &asked;
  }
  return nullptr;
}

bool Screenshots::Due() const {
  for (const Asked& asked : asked_) {
    if (asked.stage != Asked::Stage::kPainted)
      return false;
  }
  return !asked_.empty();
}

std::vector<Screenshots::Outcome> Screenshots::Save() {
  std::vector<Outcome> outcomes;
  for (const Asked& asked : std::exchange(asked_, {})) {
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
  return outcomes;
}

}  // namespace host
