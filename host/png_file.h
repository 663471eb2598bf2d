#ifndef HOST_PNG_FILE_H_
#define HOST_PNG_FILE_H_

#include <stdint.h>

#include <string>
#include <vector>

namespace host {

// A picture as CEF paints a windowless view: rows from the top, four bytes
// a pixel in the order blue, green, red, alpha.
struct BgraImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Writes IMAGE to PATH as an 8-bit RGBA PNG. False with ERROR when the image
// is malformed (its size does not match its pixels) or the file cannot be
// written; a file cut short is removed.
bool WritePngFile(const std::string& path,
                  const BgraImage& image,
                  std::string* error);

// Reads the PNG at PATH back into IMAGE (any PNG libpng reads, converted to
// 8-bit BGRA). False with ERROR when it cannot.
bool ReadPngFile(const std::string& path, BgraImage* image, std::string* error);

}  // namespace host

#endif  // HOST_PNG_FILE_H_
