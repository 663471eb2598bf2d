#include "host/cef_browser/screenshots.h"

#include <fstream>
#include <iterator>
#include <string>

#include "base/scoped_temp_dir.h"
#include "gtest/gtest.h"

namespace host {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

const uint8_t kPixel[4] = {1, 2, 3, 4};

// A screenshot takes the first picture painted after its frame's report,
// whatever the order in which the rest comes.
TEST(ScreenshotsTest, DueAtThePaintAfterItsFrame) {
  const struct {
    const char* name;
    // In order: 'p' a paint, 'f' the report of the asked frame, 'o' that of
    // another one.
    const char* events;
    bool due;
  } kCases[] = {
      {"a paint before the frame", "p", false},
      {"the frame, not yet painted", "pf", false},
      {"painted after the frame", "fp", true},
      {"painted before and after", "pfp", true},
      {"another frame's report", "op", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Screenshots screenshots;
    screenshots.Ask(1, "unused", "frame-1");
    for (const char* event = c.events; *event; ++event) {
      if (*event == 'p')
        screenshots.Painted(kPixel, 1, 1);
      else
        EXPECT_EQ(*event == 'f',
                  screenshots.FrameDrawn(*event == 'f' ? "frame-1" : "x"));
    }
    EXPECT_EQ(screenshots.Due(), c.due);
  }
}

TEST(ScreenshotsTest, EachAskedPathGetsThePictureAfterItsFrame) {
  vorel::ScopedTempDir dir;
  const std::string first = (dir.path() / "a.bgra").string();
  const std::string second = (dir.path() / "b.bgra").string();
  const uint8_t old_pixels[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Screenshots screenshots;
  screenshots.Painted(old_pixels, 2, 1);
  screenshots.Ask(2, first, "frame-2");
  screenshots.Ask(3, second, "frame-3");
  screenshots.Ask(4, (dir.path() / "none" / "c.bgra").string(), "frame-4");
  for (const char* frame : {"frame-2", "frame-4"})
    EXPECT_TRUE(screenshots.FrameDrawn(frame));
  screenshots.Painted(pixels, 1, 2);
  const std::vector<Screenshots::Outcome> outcomes = screenshots.Save();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].id, Json::Value(2));
  EXPECT_EQ(outcomes[0].error, "");
  EXPECT_EQ(outcomes[0].width, 1);
  EXPECT_EQ(outcomes[0].height, 2);
  EXPECT_EQ(outcomes[1].id, Json::Value(4));
  EXPECT_EQ(outcomes[1].error, "cannot write the picture");
  EXPECT_EQ(ReadAll(first), std::string(pixels, pixels + 8));
  // The third waits for its own frame.
  EXPECT_FALSE(screenshots.Due());
  EXPECT_TRUE(screenshots.FrameDrawn("frame-3"));
  screenshots.Painted(old_pixels, 2, 1);
  ASSERT_EQ(screenshots.Save().size(), 1u);
  EXPECT_EQ(ReadAll(second), std::string(old_pixels, old_pixels + 8));
  EXPECT_TRUE(screenshots.Save().empty());
}

}  // namespace
}  // namespace host
