// The mixing bowl's kitchen: a full screen behind everything, and calm and light where the
// black instruction text stands.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/assetgen/png_file.h"

namespace {

TEST(MixingKitchen, FillsTheScreenAndKeepsTheTextBandLightAndCalm) {
  PngFile png = readPng(assetPath("scene_2.png"));
  ASSERT_TRUE(png.valid);
  ASSERT_EQ(png.width, 768);
  ASSERT_EQ(png.height, 1024);
  // Two lines of size 60 round y = 870 (up): rows 84 to 224 from the top.
  double sum = 0, squares = 0;
  int count = 0;
  for (int y = 84; y < 224; ++y) {
    for (int x = 40; x < 728; ++x) {
      const uint8_t* p = &png.rgba[(size_t(y) * png.width + x) * 4];
      EXPECT_EQ(p[3], 255);
      double light = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255;
      sum += light;
      squares += light * light;
      ++count;
    }
  }
  double mean = sum / count;
  double spread = std::sqrt(squares / count - mean * mean);
  EXPECT_GT(mean, 0.85);
  EXPECT_LT(spread, 0.05);
}

}  // namespace
