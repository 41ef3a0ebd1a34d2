// The five ingredients of the mixing bowl: where they wait, and their pours and shakes shown
// where the mixing scene shows them, centred on each item's pour position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/assetgen/placed_picture.h"

namespace {

struct Ingredient {
  const char* prefix;
  int frames;
  double startX, startY;
  double pourX, pourY;
};

const Ingredient kIngredients[] = {
    {"bowl", 10, 155, 163, 320, 300},     {"egg", 5, 155, 163, 330, 300},
    {"syrup", 11, 155, 163, 320, 325},    {"brownsalt", 6, 155, 163, 345, 325},
    {"whitesalt", 6, 160, 163, 345, 325},
};

std::string frame(const Ingredient& item, int n) {
  return item.prefix + std::to_string(n) + ".png";
}

// Waiting at its start, an item is big enough for a child's finger and keeps off the bowl and
// the mixer, and off the bottom edge.
TEST(MixingIngredients, WaitBigEnoughToGrabAndClearOfTheBowlAndMixer) {
  const Box bowl = place("bowlback.png", 480, 220).box();
  const Box mixer = place("mixer_dwn.png", 563, 330).box();
  for (const Ingredient& item : kIngredients) {
    Placed standing = place(frame(item, 1), item.startX, item.startY);
    ASSERT_TRUE(standing.png->valid) << item.prefix;
    EXPECT_GE(std::max(standing.png->width, standing.png->height), 150) << item.prefix;
    EXPECT_GE(std::min(standing.png->width, standing.png->height), 100) << item.prefix;
    Box b = standing.box();
    EXPECT_FALSE(b.overlaps(bowl)) << item.prefix;
    EXPECT_FALSE(b.overlaps(mixer)) << item.prefix;
    EXPECT_GE(b.left, 0) << item.prefix;
    EXPECT_LE(b.bottom, 1024) << item.prefix;
  }
}

// Something lands on the food in the bowl's opening during each pour: the lumps, the egg, the
// stream or the grains reach over from the pour position. Counted are pixels that a frame adds
// where the standing item has nothing, on the visible food and well below its top edge, where
// the tipped items themselves never reach.
TEST(MixingIngredients, PoursReachTheFoodInTheBowl) {
  Placed heap = place("foodbowl.png", 480, 200);
  Placed front = place("bowlfront.png", 480, 220);
  const Box area = heap.box();
  std::vector<int> heapTop;
  for (int sx = int(area.left); sx < int(area.right); ++sx) {
    int top = int(area.bottom);
    for (int sy = int(area.bottom); sy >= int(area.top); --sy) {
      if (heap.alphaAt(sx, sy) > 128) top = sy;
    }
    heapTop.push_back(top);
  }
  for (const Ingredient& item : kIngredients) {
    Placed standing = place(frame(item, 1), item.pourX, item.pourY);
    int best = 0;
    for (int n = 2; n <= item.frames; ++n) {
      Placed f = place(frame(item, n), item.pourX, item.pourY);
      ASSERT_TRUE(f.png->valid) << frame(item, n);
      int landed = 0;
      for (int sx = int(area.left); sx < int(area.right); ++sx) {
        for (int sy = heapTop[size_t(sx - int(area.left))] + 8; sy < int(area.bottom); ++sy) {
          landed += f.alphaAt(sx, sy) > 128 && standing.alphaAt(sx, sy) == 0 &&
                    heap.alphaAt(sx, sy) > 128 && front.alphaAt(sx, sy) == 0;
        }
      }
      best = std::max(best, landed);
    }
    EXPECT_GT(best, 40) << item.prefix << " pours beside the bowl";
  }
}

// The mince falls into the bowl beside the raised whisk, not through it: no frame of the
// tipped bowl, the bowl or the lumps falling from it, covers any part of the raised head.
// (The egg dish and the syrup bottle are tipped in front of the whisk, and what they pour
// falls beside its tip.)
TEST(MixingIngredients, TheMinceFallsBesideTheRaisedWhisk) {
  const Ingredient& mince = kIngredients[0];
  Placed head = place("mixerup.png", 570, 330);
  for (int n = 1; n <= mince.frames; ++n) {
    EXPECT_EQ(opaqueOverlap(place(frame(mince, n), mince.pourX, mince.pourY), head), 0)
        << frame(mince, n);
  }
}

TEST(MixingIngredients, EveryFrameOfAPourChangesThePicture) {
  for (const Ingredient& item : kIngredients) {
    for (int n = 2; n <= item.frames; ++n) {
      const PngFile& now = asset(frame(item, n));
      const PngFile& before = asset(frame(item, n - 1));
      ASSERT_TRUE(now.valid) << frame(item, n);
      EXPECT_FALSE(now.width == before.width && now.height == before.height &&
                   now.rgba == before.rgba)
          << frame(item, n);
    }
  }
}

}  // namespace
