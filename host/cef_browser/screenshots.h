#ifndef HOST_CEF_BROWSER_SCREENSHOTS_H_
#define HOST_CEF_BROWSER_SCREENSHOTS_H_

#include <stdint.h>

#include <string>
#include <vector>

#include <json/value.h>

namespace host {

// The last picture a browser's view painted and the screenshots asked of it.
// A screenshot is that picture once the view has had time to paint what
// script changed and has stopped painting for a while, or, on a page that
// never stops, after the longest wait; each is written to its own path as
// BGRA rows. Times are in milliseconds of a clock that may wrap
// (GetTickCount).
class Screenshots {
 public:
  // What a screenshot is answered with: its size, or the error.
  struct Outcome {
    Json::Value id;
    std::string error;
    int width = 0;
    int height = 0;
  };

  void Painted(const void* buffer, int width, int height, uint32_t now_ms);
  // PATH: UTF-8.
  void Ask(const Json::Value& id, const std::string& path, uint32_t now_ms);

  // Whether screenshots wait and the paints have settled at NOW_MS.
  bool Due(uint32_t now_ms) const;

  // Writes every screenshot asked for.
  std::vector<Outcome> Save();

 private:
  struct Asked {
    Json::Value id;
    std::string path;
  };

  std::vector<uint8_t> picture_;
  int width_ = 0;
  int height_ = 0;
  uint32_t painted_ms_ = 0;
  std::vector<Asked> asked_;
  uint32_t asked_ms_ = 0;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_SCREENSHOTS_H_
