// The generated pictures, checked by their files and pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/assetgen/png_file.h"

namespace {

struct Sized {
  const char* name;
  int width, height;
};

// Sizes the layouts and the stroke recognition depend on.
const Sized kSized[] = {
    {"splash_zorvik_portarit.png", 768, 1024},
    {"MainBg.png", 768, 1024},
    {"scene_3.png", 768, 1024},
    {"pimpls.png", 60, 60},
    {"1_1.png", 60, 60},
    {"2_2.png", 60, 60},
    {"3_3.png", 60, 60},
    {"4_4.png", 60, 60},
    {"Icon-Small.png", 29, 29},
    {"Home.png", 143, 98},
    {"sound_on.png", 143, 104},
    {"soff.png", 143, 104},
    {"soundon.png", 110, 110},
    {"soundoff.png", 110, 110},
    {"finalarrow.png", 60, 260},
    {"indicationarrow.png", 80, 110},
    {"play_portrait.png", 280, 130},
    {"start.png", 300, 150},
    {"cuttingboard.png", 700, 520},
    {"knief.png", 100, 460},
};

TEST(GeneratedPictures, ExistWithTheirLayoutSizes) {
  for (const Sized& s : kSized) {
    PngFile png = readPng(assetPath(s.name));
    // An unreadable picture ends the test here, while a wrong size is reported and the loop goes
    // on.
    ASSERT_TRUE(png.valid) << s.name;
    EXPECT_EQ(png.width, s.width) << s.name;
    EXPECT_EQ(png.height, s.height) << s.name;
  }
}

TEST(GeneratedPictures, OnAndOffButtonsLookDifferent) {
  const std::pair<const char*, const char*> pairs[] = {{"sound_on.png", "soff.png"},
                                                       {"soundon.png", "soundoff.png"}};
  for (const auto& [on, off] : pairs) {
    // Whether these files can be read is left to the size test above, whose table lists all four.
    EXPECT_NE(readPng(assetPath(on)).rgba, readPng(assetPath(off)).rgba) << on;
  }
}

// The knife hangs from the finger by its point: the game puts the picture's centre 2 units
// left of and 230 below the finger. At rest it stands at (760, 468), 8 units from the
// screen's right edge, and must still show whole.
TEST(KitchenKnife, RestsWhollyOnTheScreenWithItsPointAtTheFinger) {
  const PngFile knife = readPng(assetPath("knief.png"));
  ASSERT_TRUE(knife.valid);
  const double left = 760 - knife.width / 2.0, top = 1024 - 468 - knife.height / 2.0;
  int off = 0, pointRow = knife.height;
  double pointX = 0;
  for (int y = 0; y < knife.height; ++y) {
    for (int x = 0; x < knife.width; ++x) {
      if (knife.alpha(x, y) == 0) continue;
      const double sx = left + x, sy = top + y;
      off += sx < 0 || sx + 1 > 768 || sy < 0 || sy + 1 > 1024;
      if (knife.alpha(x, y) > 128 && y < pointRow) {
        pointRow = y;
        pointX = x + 0.5;
      }
    }
  }
  EXPECT_EQ(off, 0) << "pixels of the resting knife off the screen";
  EXPECT_LE(pointRow, 8) << "the point is not at the top edge, at the finger";
  EXPECT_NEAR(pointX, knife.width / 2.0 + 2, 3) << "the point is not under the finger";
}

// The title's first letter must read as the letter O and not as a zero: as wide as it is tall
// at least. It is found as the leftmost face of a letter: a part of the title's band that its
// dark outline closes all round (the outline is the only dark ink there).
struct Title {
  const char* picture;
  int top, bottom;  // the rows of the title's band
};

const Title kTitles[] = {{"splash_zorvik_portarit.png", 40, 280}, {"MainBg.png", 20, 250}};

bool dark(const PngFile& png, int x, int y) {
  const uint8_t* p = &png.rgba[(size_t(y) * png.width + x) * 4];
  return p[3] > 128 && 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] < 0.3 * 255;
}

struct Region {
  int left, top, right, bottom;  // inclusive
  int area;
  bool closed;  // touches no edge of the band
};

// The regions of pixels that are not dark, in the band's rows, four-connected.
std::vector<Region> lightRegions(const PngFile& png, int top, int bottom) {
  std::vector<Region> regions;
  std::vector<char> seen(size_t(png.width) * png.height, 0);
  for (int y0 = top; y0 < bottom; ++y0) {
    for (int x0 = 0; x0 < png.width; ++x0) {
      if (seen[size_t(y0) * png.width + x0] || dark(png, x0, y0)) continue;
      Region r{x0, y0, x0, y0, 0, true};
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      seen[size_t(y0) * png.width + x0] = 1;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++r.area;
        r.left = std::min(r.left, x), r.right = std::max(r.right, x);
        r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
        if (x == 0 || x == png.width - 1 || y == top || y == bottom - 1) r.closed = false;
        const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (auto [nx, ny] : next) {
          if (nx < 0 || nx >= png.width || ny < top || ny >= bottom) continue;
          char& s = seen[size_t(ny) * png.width + nx];
          if (s || dark(png, nx, ny)) continue;
          s = 1;
          todo.push_back({nx, ny});
        }
      }
      regions.push_back(r);
    }
  }
  return regions;
}

TEST(Titles, TheFirstLetterIsARoundOAndNotAZero) {
  for (const Title& t : kTitles) {
    const PngFile png = readPng(assetPath(t.picture));
    ASSERT_TRUE(png.valid) << t.picture;
    const Region* first = nullptr;
    const std::vector<Region> regions = lightRegions(png, t.top, t.bottom);
    for (const Region& r : regions) {
      if (r.closed && r.area >= 400 && (!first || r.left < first->left)) first = &r;
    }
    ASSERT_NE(first, nullptr) << t.picture << ": no letter in the title's band";
    const int width = first->right - first->left + 1, height = first->bottom - first->top + 1;
    EXPECT_GE(width, height) << t.picture << ": the O is " << width << " x " << height;
    EXPECT_GE(height, 80) << t.picture << ": the first letter found is no capital";
  }
}

struct Item {
  const char* prefix;
  std::vector<int> cutsX;  // screen x of each stroke's cut line
};

const Item kItems[] = {
    {"kakdi", {520, 490, 455, 380, 320, 270, 210}},
    {"tomato", {450, 410, 380, 340, 290}},
    {"onion", {450, 415, 395, 345, 300, 250}},
    {"cheese", {460, 435, 405, 375, 340, 295, 260, 220, 140}},
};

constexpr int kItemCentreX = 390;  // where the board places every item

// Loads the pictures of one item in order. An item has one picture more than it has cuts, since
// the first is uncut: tomato has 5 cuts and so tomato1.png to tomato6.png. An unreadable picture
// stays in the list as an invalid entry, so index n always holds picture n + 1.
std::vector<PngFile> frames(const Item& item) {
  std::vector<PngFile> all;
  for (size_t n = 1; n <= item.cutsX.size() + 1; ++n) {
    all.push_back(readPng(assetPath(item.prefix + std::to_string(n) + ".png")));
  }
  return all;
}

// Turns a screen x into a column of the picture, whose middle column lies at kItemCentreX. With a
// picture 400 wide, a cut at 520 falls in column 520 - 390 + 200 = 330.
int pictureX(const PngFile& first, int screenX) { return screenX - kItemCentreX + first.width / 2; }

TEST(SlicedItems, EveryFrameHasTheFirstFramesSize) {
  for (const Item& item : kItems) {
    std::vector<PngFile> all = frames(item);
    for (size_t n = 0; n < all.size(); ++n) {
      // The first round checks picture 1 itself, so the later ones compare against a valid size.
      ASSERT_TRUE(all[n].valid) << item.prefix << n + 1;
      EXPECT_EQ(all[n].width, all[0].width) << item.prefix << n + 1;
      EXPECT_EQ(all[n].height, all[0].height) << item.prefix << n + 1;
    }
  }
}

TEST(SlicedItems, EveryCutLineCrossesTheWholeItemWellInside) {
  for (const Item& item : kItems) {
    PngFile whole = readPng(assetPath(item.prefix + std::string("1.png")));
    ASSERT_TRUE(whole.valid) << item.prefix;
    for (int cut : item.cutsX) {
      int x = pictureX(whole, cut);
      // These two must stop the test, because opaqueRows reads the column without a bounds check.
      ASSERT_GE(x, 20) << item.prefix << " cut " << cut;
      ASSERT_LT(x, whole.width - 20) << item.prefix << " cut " << cut;
      EXPECT_GE(whole.opaqueRows(x), whole.height / 3) << item.prefix << " cut " << cut;
    }
  }
}

// Picture n + 1 adds the cut of stroke n: a slit through the item at that line, and nothing
// anywhere else.
TEST(SlicedItems, EachFrameAddsItsCutAtItsLineOnly) {
  for (const Item& item : kItems) {
    std::vector<PngFile> all = frames(item);
    for (size_t n = 1; n < all.size(); ++n) {
      const PngFile& before = all[n - 1];
      const PngFile& after = all[n];
      // An unreadable earlier picture has width 0 and so fails the comparison with a valid later
      // one.
      ASSERT_TRUE(after.valid && before.width == after.width && before.height == after.height);
      // Index n holds the picture after stroke n, whose cut is at n - 1: kakdi2.png is compared
      // with kakdi1.png at 520.
      int cut = item.cutsX[n - 1];
      int x = pictureX(before, cut);
      // The slit must change at least three quarters as many rows as the item filled there: 150
      // for a column with 200 opaque rows.
      EXPECT_GE(after.rowsDiffering(before, x), before.opaqueRows(x) * 3 / 4)
          << item.prefix << n + 1 << " at its cut " << cut;
      for (int away : {x - 40, x + 40}) {
        // A cut near the side may have no column 40 further out, and pixel does not check its
        // range.
        if (away < 0 || away >= before.width) continue;
        EXPECT_EQ(after.rowsDiffering(before, away), 0)
            << item.prefix << n + 1 << " 40 units from its cut " << cut;
      }
    }
  }
}

}  // namespace
