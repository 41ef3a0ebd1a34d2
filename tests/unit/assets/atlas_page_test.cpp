#include "engine/assets/atlas_page.h"

#include <gtest/gtest.h>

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
  for (const auto& s : too_large) EXPECT_FALSE(page->allocate(s[0], s[1], &r)) << s[0] << "x" << s[1];
  EXPECT_TRUE(page->allocate(60, 60, &r));  // exactly the page with its padding
  EXPECT_FALSE(page->allocate(1, 1, &r));
  EXPECT_EQ(page->pictureCount(), 1);
}

TEST_F(AtlasPageTest, FreedRoomIsReusedWholeOnceItsNeighboursAreFreedToo) {
  RefPtr<AtlasPage> page(AtlasPage::create(64));
  // Four 12 x 12 pictures (16 with padding) fill a row of the 64-pixel page.
  std::vector<AtlasRect> row(4);
  for (AtlasRect& r : row) ASSERT_TRUE(page->allocate(12, 12, &r));
  AtlasRect big;
  ASSERT_TRUE(page->allocate(60, 44, &big));  // the rest of the page
  AtlasRect wide;
  EXPECT_FALSE(page->allocate(28, 12, &wide));
  // Two neighbours freed make room for one picture of their joint width.
  page->freeRect(row[1]);
  page->freeRect(row[2]);
  ASSERT_TRUE(page->allocate(28, 12, &wide));
  EXPECT_EQ(wide.x, row[1].x);
  EXPECT_EQ(wide.y, row[1].y);
  // Everything freed: the whole page is one free room again.
  for (const AtlasRect& r : {row[0], row[3], big, wide}) page->freeRect(r);
  EXPECT_EQ(page->pictureCount(), 0);
  EXPECT_EQ(page->usedArea(), 0);
  AtlasRect whole;
  EXPECT_TRUE(page->allocate(60, 60, &whole));
}

}  // namespace
}  // namespace engine
