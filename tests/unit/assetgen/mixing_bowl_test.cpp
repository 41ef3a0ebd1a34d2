// The big bowl's three layers and the food between them, placed where the mixing scene places
// them and checked pixel by pixel on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/assetgen/placed_picture.h"

namespace {

constexpr double kBowlX = 480, kBowlY = 220;
constexpr double kFoodX = 480, kFoodY = 200;

Placed bowl(const char* layer) { return place(layer, kBowlX, kBowlY); }

const std::vector<std::string> kFood = {"foodbowl.png",   "foodegg.png",    "foodsyrup.png",
                                        "dot1.png",       "foodmixer1.png", "foodmixer2.png",
                                        "foodmixer3.png", "foodmixer4.png"};

// Calls f(sx, sy) for every screen pixel of the placed picture's box.
template <typename F>
void eachPixel(const Placed& p, F f) {
  Box b = p.box();
  for (int sy = int(b.top); sy < int(b.bottom) + 1; ++sy) {
    for (int sx = int(b.left); sx < int(b.right) + 1; ++sx) f(sx, sy);
  }
}

TEST(MixingBowl, LayersShareOneSizeAndMakeOneBowl) {
  const PngFile& back = asset("bowlback.png");
  ASSERT_TRUE(back.valid);
  for (const char* layer : {"bowlmiddle.png", "bowlfront.png"}) {
    const PngFile& png = asset(layer);
    ASSERT_TRUE(png.valid) << layer;
    EXPECT_EQ(png.width, back.width) << layer;
    EXPECT_EQ(png.height, back.height) << layer;
  }
  // The middle layer is the inside: it never shows outside the back's opening.
  Placed middle = bowl("bowlmiddle.png"), inside = bowl("bowlback.png");
  int outside = 0, shown = 0;
  eachPixel(middle, [&](int sx, int sy) {
    if (middle.alphaAt(sx, sy) == 0) return;
    ++shown;
    outside += inside.alphaAt(sx, sy) < 250;
  });
  EXPECT_GT(shown, 500);
  EXPECT_EQ(outside, 0);
}

TEST(MixingBowl, FoodNeverShowsOutsideTheBowl) {
  Placed back = bowl("bowlback.png"), front = bowl("bowlfront.png");
  for (const std::string& name : kFood) {
    Placed food = place(name, kFoodX, kFoodY);
    ASSERT_TRUE(food.png->valid) << name;
    int outside = 0;
    eachPixel(food, [&](int sx, int sy) {
      if (food.alphaAt(sx, sy) > 128 && back.alphaAt(sx, sy) == 0 && front.alphaAt(sx, sy) == 0)
        ++outside;
    });
    EXPECT_EQ(outside, 0) << name;
  }
}

// The heaps fill the opening above the front rim, and the front wall hides where they end below.
TEST(MixingBowl, HeapsShowInTheOpeningAndTheFrontHidesTheirLowerEdge) {
  Placed front = bowl("bowlfront.png");
  for (const char* name : {"foodbowl.png", "foodmixer1.png"}) {
    Placed food = place(name, kFoodX, kFoodY);
    int visible = 0;
    eachPixel(food, [&](int sx, int sy) {
      visible += food.alphaAt(sx, sy) > 200 && front.alphaAt(sx, sy) == 0;
    });
    EXPECT_GT(visible, 6000) << name << " barely shows";
    Box b = food.box();
    int uncovered = 0;
    for (int sx = int(b.left); sx < int(b.right); ++sx) {
      int lowest = -1;
      for (int sy = int(b.top); sy < int(b.bottom); ++sy) {
        if (food.alphaAt(sx, sy) > 0) lowest = sy;
      }
      uncovered += lowest >= 0 && front.alphaAt(sx, lowest) <= 128;
    }
    EXPECT_EQ(uncovered, 0) << name << ": columns whose lower edge shows";
  }
}

// The minced chicken starts at a tenth of its size and grows: that small, it must sit wholly
// behind the front wall rather than float in the opening.
TEST(MixingBowl, TheMinceStartsHiddenBehindTheFront) {
  Placed front = bowl("bowlfront.png");
  Placed small = place("foodbowl.png", kFoodX, kFoodY, 0.1);
  int shown = 0;
  eachPixel(small, [&](int sx, int sy) {
    shown += small.alphaAt(sx, sy) > 0 && front.alphaAt(sx, sy) < 255;
  });
  EXPECT_EQ(shown, 0);
}

TEST(MixingBowl, TheMixtureTurnsThroughFourDifferentPicturesOfOneSize) {
  const PngFile& first = asset("foodmixer1.png");
  for (int n = 2; n <= 4; ++n) {
    std::string name = "foodmixer" + std::to_string(n) + ".png";
    const PngFile& png = asset(name);
    ASSERT_TRUE(png.valid) << name;
    EXPECT_EQ(png.width, first.width) << name;
    EXPECT_EQ(png.height, first.height) << name;
    const PngFile& before = asset("foodmixer" + std::to_string(n - 1) + ".png");
    EXPECT_NE(png.rgba, before.rgba) << name;
  }
}

}  // namespace
