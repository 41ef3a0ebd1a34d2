// The salt and pepper shakers, as the stove scene also uses them: standing side by side at the
// top left, shaken over the pan and given their standing picture back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/assetgen/placed_picture.h"

namespace {

struct Shaker {
  const char* prefix;
  double x, y;    // where it stands by the stove
  double arrowX;  // the arrow that points at it there
};

const Shaker kShakers[] = {{"whitesalt", 60, 820, 60}, {"brownsalt", 240, 820, 230}};

std::string frame(const Shaker& s, int n) { return s.prefix + std::to_string(n) + ".png"; }

// After a shake the stove sets the standing picture as the texture again, which keeps the
// sprite's size: every frame must have the standing picture's size.
TEST(Shakers, EveryFrameHasTheStandingPicturesSize) {
  for (const Shaker& s : kShakers) {
    const PngFile& standing = asset(frame(s, 1));
    ASSERT_TRUE(standing.valid) << s.prefix;
    for (int n = 2; n <= 6; ++n) {
      const PngFile& png = asset(frame(s, n));
      ASSERT_TRUE(png.valid) << frame(s, n);
      EXPECT_EQ(png.width, standing.width) << frame(s, n);
      EXPECT_EQ(png.height, standing.height) << frame(s, n);
    }
  }
}

TEST(Shakers, StandApartByTheStoveBelowTheirArrowsAndClearOfTheHomeButton) {
  const Box home = place("Home.png", 52, 950, 0.7).box();
  Box boxes[2];
  for (int i = 0; i < 2; ++i) {
    const Shaker& s = kShakers[i];
    Placed standing = place(frame(s, 1), s.x, s.y);
    boxes[i] = standing.box();
    EXPECT_FALSE(boxes[i].overlaps(home)) << s.prefix;
    Placed arrow = place("indicationarrow.png", s.arrowX, 930, 0.4);
    Box a = arrow.box();
    int hidden = 0;
    for (int sy = int(a.top); sy < int(a.bottom); ++sy) {
      for (int sx = int(a.left); sx < int(a.right); ++sx) {
        hidden += arrow.alphaAt(sx, sy) > 0 && standing.alphaAt(sx, sy) > 0;
      }
    }
    EXPECT_EQ(hidden, 0) << s.prefix << " reaches into its arrow";
  }
  EXPECT_FALSE(boxes[0].overlaps(boxes[1]));
}

// Mean brightness of a picture's opaque pixels.
double brightness(const PngFile& png) {
  double sum = 0;
  int count = 0;
  for (size_t i = 0; i < png.rgba.size(); i += 4) {
    if (png.rgba[i + 3] < 200) continue;
    sum += (0.3 * png.rgba[i] + 0.59 * png.rgba[i + 1] + 0.11 * png.rgba[i + 2]) / 255;
    ++count;
  }
  return count ? sum / count : 0;
}

TEST(Shakers, SaltIsWhiteAndPepperDark) {
  EXPECT_GT(brightness(asset("whitesalt1.png")), brightness(asset("brownsalt1.png")) + 0.2);
}

}  // namespace
