#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A generated picture read back with libpng, as straight (not premultiplied) RGBA.
struct PngFile {
  bool valid = false;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint32_t pixel(int x, int y) const;
  int alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
  // Rows whose pixel in column x differs between the two pictures (same size).
  int rowsDiffering(const PngFile& other, int x) const;
  // Rows whose pixel in column x is mostly opaque.
  int opaqueRows(int x) const;
};

PngFile readPng(const std::string& path);
// The generated asset of that name.
std::string assetPath(const std::string& name);
