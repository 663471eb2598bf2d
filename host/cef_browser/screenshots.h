#ifndef HOST_CEF_BROWSER_SCREENSHOTS_H_
#define HOST_CEF_BROWSER_SCREENSHOTS_H_

#include <stdint.h>

#include <string>
#include <vector>

#include <json/value.h>

namespace host {

// The last picture a browser's view painted and the screenshots asked of it.
// A screenshot waits until the view has settled, counted in the page's own
// frames, not by a clock: the page reports chains of frames it drew (see
// FrameScript), each under an id of its own, and the view has settled once
// a chain passed without a picture painted, after at least kLeastChains, or
// after kMostChains on a page that never stops painting; the picture then
// painted is the screenshot. Screenshots asked before others are saved are
// saved with them, in the order asked, each to its own path as BGRA rows.
class Screenshots {
 public:
  static constexpr int kLeastChains = 2;
  static constexpr int kMostChains = 10;

  // What a screenshot is answered with: its size, or the error.
  struct Outcome {
    Json::Value id;
    std::string error;
    int width = 0;
    int height = 0;
  };

  void Painted(const void* buffer, int width, int height);
  // A screenshot to PATH (UTF-8), whose first chain of frames the page
  // reports under FRAME_ID.
  void Ask(const Json::Value& id,
           const std::string& path,
           const std::string& frame_id);

  enum class Chain { kNotAsked, kSettled, kAgain };
  // The page reported FRAME_ID: whether the screenshot that waited for it
  // has settled (the next picture painted, a whole view, is its own) or
  // waits for another chain (see ChainAgain).
  Chain FrameDrawn(const std::string& frame_id);
  // The screenshot that waited for FRAME_ID waits for the chain NEXT_ID.
  void ChainAgain(const std::string& frame_id, const std::string& next_id);
  // The screenshot that waited for FRAME_ID was answered otherwise (its page
  // ended): the others no longer wait for it.
  void Forget(const std::string& frame_id);

  // Whether screenshots wait and each has its picture.
  bool Due() const;

  // Writes every screenshot asked for.
  std::vector<Outcome> Save();

 private:
  struct Asked {
    Json::Value id;
    std::string path;
    std::string frame_id;
    enum class Stage { kFrames, kPaint, kPainted } stage = Stage::kFrames;
    // Pictures painted when the chain began, and chains seen.
    uint64_t paints_before = 0;
    int chains = 0;
  };

  Asked* Find(const std::string& frame_id);

  std::vector<uint8_t> picture_;
  int width_ = 0;
  int height_ = 0;
  uint64_t paints_ = 0;
  std::vector<Asked> asked_;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_SCREENSHOTS_H_
