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

// The view has settled once a chain of frames passed without a picture,
// after the least number of chains, or after the most on a page that never
// stops painting; the picture painted then is the screenshot's.
TEST(ScreenshotsTest, SettlesInThePagesOwnFrames) {
  const struct {
    const char* name;
    // Paints during each chain, in order.
    std::vector<int> paints;
    // The chain at whose report the view has settled; 0: none did.
    int settled_at;
  } kCases[] = {
      {"a still view", {0, 0}, Screenshots::kLeastChains},
      {"the change painted late", {0, 1, 0}, 3},
      {"painting for a while", {2, 1, 3, 0}, 4},
      {"painting all the time", std::vector<int>(12, 1),
       Screenshots::kMostChains},
      {"not yet", {1}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Screenshots screenshots;
    screenshots.Ask(1, "unused", "chain-1");
    int settled_at = 0;
    for (size_t chain = 1; chain <= c.paints.size() && !settled_at; ++chain) {
      for (int i = 0; i < c.paints[chain - 1]; ++i)
        screenshots.Painted(kPixel, 1, 1);
      const std::string report = "chain-" + std::to_string(chain);
      switch (screenshots.FrameDrawn(report)) {
        case Screenshots::Chain::kSettled:
          settled_at = static_cast<int>(chain);
          break;
        case Screenshots::Chain::kAgain:
          screenshots.ChainAgain(report, "chain-" + std::to_string(chain + 1));
          break;
        case Screenshots::Chain::kNotAsked:
          ADD_FAILURE() << report;
      }
      EXPECT_FALSE(screenshots.Due());
    }
    EXPECT_EQ(settled_at, c.settled_at);
    // The picture painted after it settled is the screenshot's.
    screenshots.Painted(kPixel, 1, 1);
    EXPECT_EQ(screenshots.Due(), settled_at != 0);
  }
  Screenshots screenshots;
  screenshots.Ask(1, "unused", "chain-1");
  EXPECT_EQ(screenshots.FrameDrawn("another"), Screenshots::Chain::kNotAsked);
  // One whose page ended holds up no other.
  screenshots.Ask(2, "unused", "chain-2");
  screenshots.Forget("chain-1");
  EXPECT_EQ(screenshots.FrameDrawn("chain-1"), Screenshots::Chain::kNotAsked);
  for (const char* chain : {"chain-2", "chain-3"}) {
    if (screenshots.FrameDrawn(chain) == Screenshots::Chain::kAgain)
      screenshots.ChainAgain(chain, "chain-3");
  }
  screenshots.Painted(kPixel, 1, 1);
  EXPECT_TRUE(screenshots.Due());
}

// Screenshots asked before any is saved wait for each other: all are saved
// together, each to its own path, once every one has its picture.
TEST(ScreenshotsTest, ScreenshotsAskedTogetherAreSavedTogether) {
  vorel::ScopedTempDir dir;
  const std::string first = (dir.path() / "a.bgra").string();
  const std::string second = (dir.path() / "b.bgra").string();
  const uint8_t old_pixels[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Screenshots screenshots;
  screenshots.Painted(old_pixels, 2, 1);
  screenshots.Ask(2, first, "a1");
  screenshots.Ask(3, second, "b1");
  screenshots.Ask(4, (dir.path() / "none" / "c.bgra").string(), "c1");
  for (const std::string frames : {"a", "b", "c"}) {
    EXPECT_EQ(screenshots.FrameDrawn(frames + "1"), Screenshots::Chain::kAgain);
    screenshots.ChainAgain(frames + "1", frames + "2");
  }
  EXPECT_EQ(screenshots.FrameDrawn("a2"), Screenshots::Chain::kSettled);
  EXPECT_EQ(screenshots.FrameDrawn("c2"), Screenshots::Chain::kSettled);
  // Painted during the second's chain: it waits for another one, and the
  // others for it.
  screenshots.Painted(old_pixels, 2, 1);
  EXPECT_EQ(screenshots.FrameDrawn("b2"), Screenshots::Chain::kAgain);
  screenshots.ChainAgain("b2", "b3");
  EXPECT_FALSE(screenshots.Due());
  EXPECT_EQ(screenshots.FrameDrawn("b3"), Screenshots::Chain::kSettled);
  screenshots.Painted(pixels, 1, 2);
  ASSERT_TRUE(screenshots.Due());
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
  EXPECT_FALSE(screenshots.Due());
  EXPECT_TRUE(screenshots.Save().empty());
}

}  // namespace
}  // namespace host
