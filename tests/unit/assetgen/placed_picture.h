#pragma once

#include <string>

#include "tests/unit/assetgen/png_file.h"

// A generated picture placed as the game places a sprite: centred on a design point (origin
// bottom-left, y up) at a scale. Queries are in screen pixels of the 768 x 1024 design screen,
// y down, so pictures placed at different points can be compared pixel by pixel.
struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& other) const;
};

struct Placed {
  const PngFile* png;
  double x, y;
  double scale = 1;

  // The picture's alpha at a screen pixel; 0 outside the picture.
  int alphaAt(int sx, int sy) const;
  Box box() const;
};

// Screen pixels where both placed pictures are at least `alpha` opaque.
int opaqueOverlap(const Placed& a, const Placed& b, int alpha = 128);

// The generated picture of that name, read once per test run.
const PngFile& asset(const std::string& name);
inline Placed place(const std::string& name, double x, double y, double scale = 1) {
  return Placed{&asset(name), x, y, scale};
}
