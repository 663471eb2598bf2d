/*
 * Converts between BGRA pixels in memory and PNG files with libpng's simplified API. Reading and
 * writing both ask for the BGRA format, so libpng does the reordering of channels, and both pass a
 * libpng failure to one helper that sets the error text and frees the image.
 */
#include "host/png_file.h"

#include <stdio.h>

#include <png.h>

namespace host {

namespace {

// The simplified libpng API frees what it allocated when it fails.
bool Failed(png_image* png, const std::string& what, std::string* error) {
  *error = what + ": " + png->message;
  png_image_free(png);
  return false;
}

}  // namespace

bool WritePngFile(const std::string& path,
                  const BgraImage& image,
                  std::string* error) {
  // The cast comes first so that the product is computed as size_t: 40000 x 40000 x 4 would
  // overflow an int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          static_cast<size_t>(image.width) * image.height * 4) {
    *error = "the image's size does not match its pixels";
    return false;
  }
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_BGRA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0,
                               nullptr)) {
    remove(path.c_str());
    return Failed(&png, "cannot write " + path, error);
  }
  return true;
}

bool ReadPngFile(const std::string& path,
                 BgraImage* image,
                 std::string* error) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str()))
    return Failed(&png, "cannot read " + path, error);
  // Set after the header is read, which fills in the file's own format; the buffer size and the
  // conversion below both follow this value.
  png.format = PNG_FORMAT_BGRA;
  image->width = png.width;
  image->height = png.height;
  image->pixels.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr))
    return Failed(&png, "cannot decode " + path, error);
  return true;
}

}  // namespace host
