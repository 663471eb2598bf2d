#ifndef HOST_CEF_BROWSER_SCREENSHOTS_H_
#define HOST_CEF_BROWSER_SCREENSHOTS_H_

#include <stdint.h>

#include <string>
#include <vector>

#include <json/value.h>

namespace host {

// The last picture a browser's view painted and the screenshots asked of it.
// A screenshot waits for the page to report, under an id of its own, that
// it has drawn the frames that show what script changed before the ask (see
// FrameScript), and is the first picture painted after that; each is
// written to its own path as BGRA rows. No clock decides which picture it
// is.
class Screenshots {
 public:
  // What a screenshot is answered with: its size, or the error.
  struct Outcome {
    Json::Value id;
    std::string error;
    int width = 0;
    int height = 0;
  };

  void Painted(const void* buffer, int width, int height);
  // A screenshot to PATH (UTF-8), taken after the page's report FRAME_ID.
  void Ask(const Json::Value& id,
           const std::string& path,
           const std::string& frame_id);
  // The page reported FRAME_ID: the screenshot waiting for it takes the
  // next picture painted. False when none waits for it.
  bool FrameDrawn(const std::string& frame_id);

  // Whether a screenshot has its picture.
  bool Due() const;

  // Writes every screenshot that has its picture.
  std::vector<Outcome> Save();

 private:
  struct Asked {
    Json::Value id;
    std::string path;
    std::string frame_id;
    enum class Stage { kFrame, kPaint, kPainted } stage = Stage::kFrame;
  };

  std::vector<uint8_t> picture_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Asked> asked_;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_SCREENSHOTS_H_
