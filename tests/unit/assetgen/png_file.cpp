/*
 * Reads PNG files into RGBA bytes and compares or counts pixels by column.
 */
#include "tests/unit/assetgen/png_file.h"

#include <png.h>

#include <cstring>

PngFile readPng(const std::string& path) {
  PngFile file;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // On failure the caller gets a file with valid false and size 0.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return file;
  image.format = PNG_FORMAT_RGBA;
  // The size macro depends on the format, so the format is set first.
  file.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, file.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return file;
  }
  file.valid = true;
  file.width = static_cast<int>(image.width);
  file.height = static_cast<int>(image.height);
  return file;
}

uint32_t PngFile::pixel(int x, int y) const {
  uint32_t v;
  // Copying the four bytes avoids an unaligned read; the value serves only for equality.
  std::memcpy(&v, &rgba[(size_t(y) * width + x) * 4], 4);
  return v;
}

int PngFile::rowsDiffering(const PngFile& other, int x) const {
  int rows = 0;
  // Both pictures must share this height, and x must lie within both.
  for (int y = 0; y < height; ++y) rows += pixel(x, y) != other.pixel(x, y);
  return rows;
}

int PngFile::opaqueRows(int x) const {
  int rows = 0;
  for (int y = 0; y < height; ++y) rows += rgba[(size_t(y) * width + x) * 4 + 3] > 200;
  return rows;
}

std::string assetPath(const std::string& name) {
  return std::string(ORVANE_ASSET_DIR) + "/" + name;
}
