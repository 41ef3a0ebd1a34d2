#pragma once

#include <array>
#include <string>

#include "engine/assets/image.h"

namespace orvane_test {

// Expects the frame pixel under design point (x, y) (origin bottom-left, 768 x 1024 stretched
// over the frame) to have this colour, each channel within `tolerance`.
void expectDesignRgb(const engine::Image& frame, float x, float y, std::array<int, 3> rgb,
                     int tolerance = 12);
// Expects the asset picture `file`, centred on design point (x, y) at its own size, to show in
// the frame: a few flat, opaque spots of the picture are compared.
void expectPicture(const engine::Image& frame, const std::string& file, float x, float y);
// The largest difference of any channel between two same-sized pictures (255 when the sizes
// differ), and how many pixels differ by more than `tolerance`.
struct Difference {
  int largest = 0;
  long pixels_over = 0;
};
Difference compareRgb(const engine::Image& a, const engine::Image& b, int tolerance);

}  // namespace orvane_test
