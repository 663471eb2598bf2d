/*
 * Writes a made-up picture to a temporary folder, reads it back and compares all bytes, then
 * checks that malformed images and a path in a missing folder are refused with an error.
 */
#include "host/png_file.h"

#include <gtest/gtest.h>

#include "base/scoped_temp_dir.h"
#include "host/files.h"

namespace host {
namespace {

// Every byte value in every channel, alpha included, so that a channel
// swapped, premultiplied or dropped shows.
BgraImage Gradient(int width, int height) {
  BgraImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256: at x = 255, y = 2 the third byte is 257 - 256 = 1, while alpha is
      // 0, so colour under full transparency is covered too.
      image.pixels.push_back(static_cast<uint8_t>(x));
      image.pixels.push_back(static_cast<uint8_t>(y));
      image.pixels.push_back(static_cast<uint8_t>(x + y));
      image.pixels.push_back(static_cast<uint8_t>(255 - x));
    }
  }
  return image;
}

TEST(PngFileTest, PixelsSurviveTheRoundTrip) {
  vorel::ScopedTempDir dir;
  // With an empty path the file name below would be "/picture.png", in the root folder.
  ASSERT_FALSE(dir.path().string().empty());
  const std::string path = dir.path().string() + "/picture.png";
  // 256 columns let x run through each byte value from 0 to 255.
  const BgraImage image = Gradient(256, 3);
  std::string error;
  ASSERT_TRUE(WritePngFile(path, image, &error)) << error;

  BgraImage read;
  ASSERT_TRUE(ReadPngFile(path, &read, &error)) << error;
  EXPECT_EQ(read.width, 256);
  EXPECT_EQ(read.height, 3);
  EXPECT_EQ(read.pixels, image.pixels);
}

TEST(PngFileTest, MalformedImagesAndPathsFail) {
  vorel::ScopedTempDir dir;
  ASSERT_FALSE(dir.path().string().empty());
  BgraImage short_of_pixels = Gradient(4, 4);
  // Leaves 63 bytes where 4 x 4 x 4 = 64 are needed.
  short_of_pixels.pixels.pop_back();
  struct {
    const char* name;
    BgraImage image;
    std::string path;
  } cases[] = {
      {"pixels missing", short_of_pixels, dir.path().string() + "/a.png"},
      {"no width", BgraImage{0, 4, {}}, dir.path().string() + "/b.png"},
      {"no such folder", Gradient(2, 2), dir.path().string() + "/none/c.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WritePngFile(c.path, c.image, &error));
    EXPECT_FALSE(error.empty());
    BgraImage read;
    // A refused write must leave no file that could be read back.
    EXPECT_FALSE(ReadPngFile(c.path, &read, &error));
  }
}

}  // namespace
}  // namespace host
