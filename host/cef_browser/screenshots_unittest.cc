/*
 * Tests the timing rule and the file output of Screenshots separately. Times are passed in as
 * plain numbers, so no test has to sleep, and the pictures are a few bytes written to a temporary
 * folder and read back.
 */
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

// Each row lies at or near a limit. With the ask at 1000 and a paint at 1250, 1390 is only 140 ms
// of quiet and 1400 is the required 150. In the row past the longest wait only 10 ms are quiet,
// but 2000 ms have gone by since the ask.
TEST(ScreenshotsTest, DueOnceThePaintsHaveSettled) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  const struct {
    const char* name;
    uint32_t asked_ms;
    uint32_t painted_ms;
    uint32_t now_ms;
    bool due;
  } kCases[] = {
      {"too soon after the ask", 1000, 900, 1299, false},
      {"quiet after the least wait", 1000, 900, 1300, true},
      {"still painting", 1000, 1250, 1390, false},
      {"quiet again", 1000, 1250, 1400, true},
      {"painting past the longest wait", 1000, 2990, 3000, true},
      // GetTickCount wraps after 49 days.
      {"across the wrap", 0xFFFFFF00u, 0xFFFFFE00u, 0x00000100u, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Screenshots screenshots;
    screenshots.Painted(pixel, 1, 1, c.painted_ms);
    // With nothing asked, no screenshot is due, however long the paints have been quiet.
    EXPECT_FALSE(screenshots.Due(c.now_ms));
    screenshots.Ask(1, "unused", c.asked_ms);
    EXPECT_EQ(screenshots.Due(c.now_ms), c.due);
  }
}

TEST(ScreenshotsTest, EachAskedPathGetsTheLastPicture) {
  vorel::ScopedTempDir dir;
  const std::string first = (dir.path() / "a.bgra").string();
  const std::string second = (dir.path() / "b.bgra").string();
  Screenshots screenshots;
  screenshots.Ask(1, first, 0);
  // This Save also uses up request 1, which is why the later one returns three outcomes and not
  // four.
  const std::vector<Screenshots::Outcome> none = screenshots.Save();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].error, "nothing has been painted yet");

  const uint8_t old_pixels[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  screenshots.Painted(old_pixels, 2, 1, 0);
  // Both pictures are 8 bytes long, so only the contents and the swapped width and height show
  // that the later one was kept.
  screenshots.Painted(pixels, 1, 2, 0);
  screenshots.Ask(2, first, 0);
  screenshots.Ask(3, second, 0);
  // The folder "none" does not exist and opening a file does not create it, so this write fails
  // without disturbing the two before it.
  screenshots.Ask(4, (dir.path() / "none" / "c.bgra").string(), 0);
  const std::vector<Screenshots::Outcome> outcomes = screenshots.Save();
  ASSERT_EQ(outcomes.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(outcomes[i].id, Json::Value(i + 2));
    EXPECT_EQ(outcomes[i].error, "");
    EXPECT_EQ(outcomes[i].width, 1);
    EXPECT_EQ(outcomes[i].height, 2);
  }
  EXPECT_EQ(outcomes[2].error, "cannot write the picture");
  EXPECT_EQ(ReadAll(first), std::string(pixels, pixels + 8));
  EXPECT_EQ(ReadAll(second), std::string(pixels, pixels + 8));
  EXPECT_TRUE(screenshots.Save().empty());
}

}  // namespace
}  // namespace host
