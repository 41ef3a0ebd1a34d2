// The stand mixer's pictures where the mixing scene places them: the head raised and lowered,
// the lamp, the switch and the pointer arrow over them.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/assetgen/placed_picture.h"

namespace {

constexpr double kHeadX = 570, kHeadY = 330;

// The lowered head replaces the raised one's texture (keeping its size) and then turns in a
// frame animation at the frames' own size: all four must be one size to stay in place.
TEST(StandMixer, HeadPicturesShareTheRaisedHeadsSizeAndDiffer) {
  const char* names[] = {"mixerup.png", "mixer2.png", "mixeranim3.png", "mixeranim4.png"};
  const PngFile& raised = asset(names[0]);
  ASSERT_TRUE(raised.valid);
  for (size_t i = 1; i < std::size(names); ++i) {
    const PngFile& png = asset(names[i]);
    ASSERT_TRUE(png.valid) << names[i];
    EXPECT_EQ(png.width, raised.width) << names[i];
    EXPECT_EQ(png.height, raised.height) << names[i];
    EXPECT_NE(png.rgba, asset(names[i - 1]).rgba) << names[i];
  }
}

// Raised, the whisk hangs clear of the full bowl; lowered, it dips into the food.
TEST(StandMixer, TheWhiskClearsTheFoodRaisedAndDipsInLowered) {
  Placed food = place("foodmixer1.png", 480, 200);
  EXPECT_EQ(opaqueOverlap(place("mixerup.png", kHeadX, kHeadY), food), 0);
  for (const char* lowered : {"mixer2.png", "mixeranim3.png", "mixeranim4.png"}) {
    EXPECT_GT(opaqueOverlap(place(lowered, kHeadX, kHeadY), food), 200) << lowered;
  }
}

TEST(StandMixer, LampAndSwitchSitSideBySideAndShowTheirState) {
  const std::pair<const char*, const char*> states[] = {{"red.png", "green.png"},
                                                        {"off.png", "on.png"}};
  for (const auto& [off, on] : states) {
    ASSERT_TRUE(asset(off).valid && asset(on).valid) << off;
    EXPECT_EQ(asset(off).width, asset(on).width) << on;
    EXPECT_EQ(asset(off).height, asset(on).height) << on;
    EXPECT_NE(asset(off).rgba, asset(on).rgba) << on;
  }
  for (const char* button : {"off.png", "on.png"}) {
    for (const char* lamp : {"red.png", "green.png"}) {
      EXPECT_EQ(opaqueOverlap(place(button, 685, 180), place(lamp, 650, 180), 1), 0) << button;
    }
  }
}

// The arrow points down at the raised head (standing still) and at the switch (bouncing): at
// every point of its bounce it must stand clear above what it points at.
TEST(StandMixer, TheArrowStandsJustAboveWhatItPointsAt) {
  struct Pointing {
    const char* picture;
    double x, y;
    double arrowX, lowestArrowY;
  };
  const Pointing cases[] = {{"mixerup.png", kHeadX, kHeadY, 620, 615},
                            {"off.png", 685, 180, 691, 260},
                            {"on.png", 685, 180, 691, 260}};
  for (const Pointing& c : cases) {
    Placed arrow = place("indicationarrow.png", c.arrowX, c.lowestArrowY, 0.5);
    Placed target = place(c.picture, c.x, c.y);
    EXPECT_EQ(opaqueOverlap(arrow, target, 1), 0) << c.picture;
    // Close enough to read as pointing: the target shows within 30 units below the tip.
    Placed lower = place("indicationarrow.png", c.arrowX, c.lowestArrowY - 30, 0.5);
    EXPECT_GT(opaqueOverlap(lower, target, 1), 0) << c.picture << " is far below the arrow";
  }
}

}  // namespace
