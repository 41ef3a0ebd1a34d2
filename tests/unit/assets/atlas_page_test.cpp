#include "engine/assets/atlas_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"

namespace engine {
namespace {

constexpr int kPad = AtlasPage::kPadding;

// The rectangles with their padding never overlap and stay inside the page.
void expectApart(const std::vector<AtlasRect>& rects, int size) {
  for (size_t i = 0; i < rects.size(); ++i) {
    const AtlasRect& a = rects[i];
    EXPECT_GE(a.x - kPad, 0);
    EXPECT_GE(a.y - kPad, 0);
    EXPECT_LE(a.x + a.width + kPad, size);
    EXPECT_LE(a.y + a.height + kPad, size);
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const AtlasRect& b = rects[j];
      const bool apart = a.x + a.width + kPad <= b.x - kPad || b.x + b.width + kPad <= a.x - kPad ||
                         a.y + a.height + kPad <= b.y - kPad || b.y + b.height + kPad <= a.y - kPad;
      EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
    }
  }
}

class AtlasPageTest : public ::testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(AtlasPageTest, PicturesOfMixedSizesFillThePageWithoutOverlapping) {
  RefPtr<AtlasPage> page(AtlasPage::create(512));
  std::vector<AtlasRect> rects;
  const int sizes[][2] = {{60, 60}, {30, 40}, {100, 20}, {60, 58}, {1, 1}, {250, 10}, {20, 100}};
  for (int round = 0; round < 2; ++round)
    for (const auto& s : sizes) {
      AtlasRect r;
      ASSERT_TRUE(page->allocate(s[0], s[1], &r)) << s[0] << "x" << s[1];
      EXPECT_EQ(r.width, s[0]);
      EXPECT_EQ(r.height, s[1]);
      rects.push_back(r);
    }
  expectApart(rects, 512);
  EXPECT_EQ(page->pictureCount(), static_cast<int>(rects.size()));
}

TEST_F(AtlasPageTest, RefusesWhatDoesNotFitAndTakesNothingForIt) {
  RefPtr<AtlasPage> page(AtlasPage::create(64));
  AtlasRect r;
  const int too_large[][2] = {{0, 10}, {10, 0}, {61, 10}, {10, 61}, {-5, 5}};
  for (const auto& s : too_large)
    EXPECT_FALSE(page->allocate(s[0], s[1], &r)) << s[0] << "x" << s[1];
  EXPECT_TRUE(page->allocate(60, 60, &r));  // exactly the page with its padding
  EXPECT_FALSE(page->allocate(1, 1, &r));
  EXPECT_EQ(page->pictureCount(), 1);
}

// Four 28 x 28 pictures (32 with padding) fill the 64-pixel page.
TEST_F(AtlasPageTest, FreedRoomIsReusedAndFreedNeighboursJoin) {
  RefPtr<AtlasPage> page(AtlasPage::create(64));
  std::vector<AtlasRect> quarters(4);
  for (AtlasRect& r : quarters) ASSERT_TRUE(page->allocate(28, 28, &r));
  expectApart(quarters, 64);
  AtlasRect extra;
  EXPECT_FALSE(page->allocate(1, 1, &extra));

  // One freed: a picture of its size fits there again, and nothing more.
  page->freeRect(quarters[2]);
  ASSERT_TRUE(page->allocate(28, 28, &extra));
  EXPECT_EQ(extra, quarters[2]);
  EXPECT_FALSE(page->allocate(1, 1, &extra));

  // Two neighbours freed: a picture as large as both fits, in one direction or the other.
  page->freeRect(extra);
  const AtlasRect& a = quarters[2];
  auto neighbour = std::find_if(quarters.begin(), quarters.end(), [&](const AtlasRect& q) {
    return !(q == a) && (q.x == a.x || q.y == a.y);
  });
  ASSERT_NE(neighbour, quarters.end());
  page->freeRect(*neighbour);
  const bool side_by_side = neighbour->y == a.y;
  AtlasRect joined;
  ASSERT_TRUE(side_by_side ? page->allocate(60, 28, &joined) : page->allocate(28, 60, &joined));
  EXPECT_EQ(joined.x, std::min(a.x, neighbour->x));
  EXPECT_EQ(joined.y, std::min(a.y, neighbour->y));

  // Everything freed: the whole page is one free room again.
  page->freeRect(joined);
  for (const AtlasRect& q : quarters)
    if (!(q == a) && !(q == *neighbour)) page->freeRect(q);
  EXPECT_EQ(page->pictureCount(), 0);
  EXPECT_EQ(page->usedArea(), 0);
  AtlasRect whole;
  EXPECT_TRUE(page->allocate(60, 60, &whole));
}

// The part of the page in use covers the pictures placed in steps of 64 pixels; once its GPU
// copy is made (fixed), a side only doubles. It grows only when a picture finds no room in it,
// and every picture lies inside it.
TEST_F(AtlasPageTest, TheExtentCoversThePicturesAndGrowsOnlyWhenItHasNoRoom) {
  RefPtr<AtlasPage> page(AtlasPage::create(2048));
  EXPECT_EQ(page->extentWide(), 0);
  EXPECT_FALSE(page->hasRoom(1, 1));
  struct Case {
    int w, h;
    bool fix_before;  // the GPU copy is made before this picture comes
  };
  const Case cases[] = {{100, 100, false}, {100, 100, false}, {30, 30, false},
                        {500, 20, false},  {20, 300, false},  {100, 100, true},
                        {600, 600, false}, {20, 20, false},   {1000, 10, false}};
  std::vector<AtlasRect> rects;
  int base_w = 0, base_h = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    if (c.fix_before) {
      page->fixExtent();
      base_w = page->extentWide(), base_h = page->extentHigh();
    }
    const bool room = page->hasRoom(c.w, c.h);
    const int before = page->extentWide() * page->extentHigh();
    AtlasRect r;
    ASSERT_TRUE(page->allocate(c.w, c.h, &r));
    const int w = page->extentWide(), h = page->extentHigh();
    if (base_w == 0) {
      EXPECT_EQ(w % 64, 0) << w;
      EXPECT_EQ(h % 64, 0) << h;
    } else {
      EXPECT_TRUE(w % base_w == 0 && std::has_single_bit(static_cast<unsigned>(w / base_w))) << w;
      EXPECT_TRUE(h % base_h == 0 && std::has_single_bit(static_cast<unsigned>(h / base_h))) << h;
    }
    EXPECT_EQ(room, w * h == before);
    EXPECT_LE(r.x + r.width + kPad, w);
    EXPECT_LE(r.y + r.height + kPad, h);
    rects.push_back(r);
  }
  EXPECT_GT(page->extentWide() * page->extentHigh(), base_w * base_h);  // it did grow fixed
  expectApart(rects, 2048);
}

// A page used the way scenes use it: one scene's pictures of many shapes fill most of it, the
// next scene's the rest; when the first scene's go, their room takes large pictures again.
TEST_F(AtlasPageTest, RoomOfAnEarlierScenesPicturesTakesLargeOnesAgain) {
  RefPtr<AtlasPage> page(AtlasPage::create(1024));
  std::vector<AtlasRect> earlier, later;
  auto fill = [&](std::vector<AtlasRect>& into, int count, int seed) {
    for (int i = 0; i < count; ++i) {
      AtlasRect r;
      const int w = 20 + ((i + seed) * 37) % 150, h = 20 + ((i + seed) * 53) % 120;
      if (page->allocate(w, h, &r)) into.push_back(r);
    }
  };
  fill(earlier, 60, 0);
  fill(later, 400, 7);
  ASSERT_GT(page->usedArea(), 1024L * 1024 * 8 / 10);
  AtlasRect large;
  ASSERT_FALSE(page->allocate(300, 300, &large));
  for (const AtlasRect& r : earlier) page->freeRect(r);
  ASSERT_TRUE(page->allocate(300, 300, &large));
  later.push_back(large);
  expectApart(later, 1024);
}

}  // namespace
}  // namespace engine
