/*
 * Checks rendered frames against single colours, asset pictures and other frames. The picture
 * check loads the asset, picks flat opaque spots, and hands each one's design point to the colour
 * check, which maps it to a frame pixel. The frame comparison only measures, leaving the verdict
 * to its caller.
 */
#include "tests/e2e/drawing/scene_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace orvane_test {
namespace {

// True when the 5 x 5 block around (x, y) is one opaque colour, so scaling cannot blur it.
bool flatAt(const engine::Image& picture, int x, int y) {
  if (x < 2 || y < 2 || x + 2 >= picture.width() || y + 2 >= picture.height()) return false;
  const uint8_t* c = picture.pixel(x, y);
  if (c[3] != 255) return false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (!std::equal(c, c + 4, picture.pixel(x + dx, y + dy))) return false;
  return true;
}

}  // namespace

void expectDesignRgb(const engine::Image& frame, float x, float y, std::array<int, 3> rgb,
                     int tolerance) {
  const int px = static_cast<int>(x * static_cast<float>(frame.width()) / 768);
  // Image rows count downwards but design y counts upwards, hence the flip: on a 384 x 512 frame,
  // design (250, 600) reads pixel (125, 212).
  const int py = static_cast<int>((1024 - y) * static_cast<float>(frame.height()) / 1024);
  ASSERT_TRUE(px >= 0 && py >= 0 && px < frame.width() && py < frame.height());
  const uint8_t* p = frame.pixel(px, py);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(p[i], rgb[i], tolerance) << "channel "
                                         << "rgb"[i] << " at design (" << x << ", " << y << ")";
}

void expectPicture(const engine::Image& frame, const std::string& file, float x, float y) {
  SCOPED_TRACE(file);
  engine::Image picture;
  ASSERT_TRUE(picture.loadPng(std::string(ORVANE_ASSET_DIR) + "/" + file));
  int checked = 0;
  const int w = picture.width(), h = picture.height();
  // Under 12 rows h / 12 is 0, so the step is held at 1 or more to keep the loop advancing.
  for (int iy = 2; iy < h - 2 && checked < 6; iy += std::max(1, h / 12))
    for (int ix = 2; ix < w - 2 && checked < 6; ix += 3) {
      if (!flatAt(picture, ix, iy)) continue;
      const uint8_t* c = picture.pixel(ix, iy);
      // The half aims at the pixel's centre: in a picture 100 wide centred on x = 100, column 2
      // lies at 100 - 50 + 2.5 = 52.5.
      expectDesignRgb(frame, x - static_cast<float>(w) / 2 + static_cast<float>(ix) + 0.5f,
                      y + static_cast<float>(h) / 2 - static_cast<float>(iy) - 0.5f,
                      {c[0], c[1], c[2]});
      ++checked;
    }
  EXPECT_GE(checked, 3) << "too few flat spots to compare";
}

Difference compareRgb(const engine::Image& a, const engine::Image& b, int tolerance) {
  Difference d;
  if (a.width() != b.width() || a.height() != b.height()) return {255, 0};
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      int worst = 0;
      for (int i = 0; i < 3; ++i)
        worst = std::max(worst, std::abs(a.pixel(x, y)[i] - b.pixel(x, y)[i]));
      d.largest = std::max(d.largest, worst);
      // A pixel counts once, by its worst channel: at tolerance 4, differences of 3, 5 and 9 add
      // one.
      d.pixels_over += worst > tolerance;
    }
  return d;
}

}  // namespace orvane_test
