// What the done button saves and what the eating view draws, on the real GL path (EGL,
// surfaceless) at 768 x 1024: the saved picture, the bites, the background copy, and a
// writable folder that takes no file. Pixels are compared by design point (origin
// bottom-left) against the frames themselves and the real pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/image.h"
#include "tests/unit/burgerscene4/assembly_fixture.h"

namespace {

using engine::Image;
using engine::Vec2;

// The largest channel difference of two pictures at design point p.
int difference(const Image& a, const Image& b, Vec2 p) {
  const int x = static_cast<int>(p.x), y = 1023 - static_cast<int>(p.y);
  const uint8_t* pa = a.pixel(x, y);
  const uint8_t* pb = b.pixel(x, y);
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(pa[c] - pb[c]));
  return most;
}
// Same colour (within rounding of blending and scaling).
bool same(const Image& a, const Image& b, Vec2 p) { return difference(a, b, p) <= 6; }
bool unlike(const Image& a, const Image& b, Vec2 p) { return difference(a, b, p) >= 40; }

Image asset(const std::string& file) {
  Image image;
  EXPECT_TRUE(image.loadPng(std::string(ORVANE_ASSET_DIR) + "/" + file)) << file;
  return image;
}

class PixelsTest : public AssemblyTest {
 protected:
  PixelsTest() : AssemblyTest(/*gl=*/true) {}
  void SetUp() override {
    AssemblyTest::SetUp();
    ASSERT_TRUE(h.drawing());
  }

  // A patty, cheese, tomato, onion and a second patty under bun top 1.
  void burger() {
    for (const char* b : {"tikki_item", "cheese_item", "tomato_item", "onion_item", "tikki_item"})
      pressIngredient(b);
    chooseBun(1);
    closeStrips();
  }
  // A bite at `p`: a drag that ends there, then a touch down (and up) elsewhere.
  void biteAt(Vec2 p) {
    h.drag(600, 60, p.x, p.y, 3);
    h.tap(600, 60);
  }
  std::string savedFile() const {
    return engine::FileSystem::instance().writablePath() + "screenshot.png";
  }
  // The eating view without the edible picture and the saved one under it: the copies of the
  // background, the plate and the decorations, which is what a bite uncovers.
  Image uncovered() {
    rendertex->setVisible(false);
    node("snapshot")->setVisible(false);
    Image image = h.capture();
    rendertex->setVisible(true);
    node("snapshot")->setVisible(true);
    return image;
  }
  // The first point of the grid over `box` (design units, 4 apart) where two pictures differ.
  static std::optional<Vec2> differingPoint(const Image& a, const Image& b, engine::Rect box) {
    for (float y = box.minY(); y <= box.maxY(); y += 4)
      for (float x = box.minX(); x <= box.maxX(); x += 4)
        if (unlike(a, b, {x, y})) return Vec2(x, y);
    return std::nullopt;
  }
};

TEST_F(PixelsTest, TheSavedPictureShowsTheBurgerButNoDecorationAndNoControl) {
  burger();
  chooseDecoration(2);
  chooseDecoration(4);
  closeStrips();
  const Image before = h.capture();
  const Image bg = asset("bg1.png");
  done();

  std::ifstream file(savedFile(), std::ios::binary);
  char header[26] = {};
  file.read(header, sizeof header);
  EXPECT_EQ(header[25], 2) << "RGB, no alpha channel";
  Image saved;
  ASSERT_TRUE(saved.loadPng(savedFile()));
  ASSERT_EQ(saved.width(), 768);
  ASSERT_EQ(saved.height(), 1024);

  // Controls near the top: gone from the picture, which shows the background there upright.
  for (Vec2 control : {Vec2(52, 960), Vec2(270, 960), Vec2(590, 960), Vec2(100, 870)}) {
    ASSERT_TRUE(unlike(before, bg, control)) << control.x << "," << control.y;
    EXPECT_TRUE(same(saved, bg, control)) << control.x << "," << control.y;
  }
  // The decorations, beside the plate: gone too.
  const auto left = differingPoint(before, bg, {0, 140, 90, 280});
  const auto right = differingPoint(before, bg, {650, 40, 110, 280});
  ASSERT_TRUE(left && right) << "the decorations show before done";
  EXPECT_TRUE(same(saved, bg, *left));
  EXPECT_TRUE(same(saved, bg, *right));
  // The stack and the bun top are in it as they were drawn.
  for (Vec2 stack : {Vec2(370, 330), Vec2(370, 390), Vec2(300, 360)}) {
    ASSERT_TRUE(unlike(before, bg, stack)) << stack.x << "," << stack.y;
    EXPECT_TRUE(same(saved, before, stack)) << stack.x << "," << stack.y;
  }

  // The eating view: the picture with the decorations on top and the home button.
  const Image eating = h.capture();
  EXPECT_TRUE(same(eating, before, *left));
  EXPECT_TRUE(same(eating, before, *right));
  EXPECT_TRUE(same(eating, before, {52, 960}));
  EXPECT_TRUE(same(eating, bg, {270, 960}));
  EXPECT_TRUE(same(eating, before, {370, 390}));
}

TEST_F(PixelsTest, ABiteWhereTheDragEndedUncoversTheBackgroundAndThePlate) {
  burger();
  done();
  const Image whole = h.capture();
  const Image under = uncovered();
  // Over the stack, where the background shows beneath; and low on the bun, over the plate.
  const Vec2 on_background{370, 420};
  const std::optional<Vec2> on_plate = differingPoint(whole, under, {200, 240, 60, 40});
  ASSERT_TRUE(unlike(whole, under, on_background));
  ASSERT_TRUE(on_plate) << "the bun covers the plate somewhere";
  ASSERT_TRUE(unlike(under, asset("bg1.png"), *on_plate)) << "the plate copy lies there";

  for (Vec2 p : {on_background, *on_plate}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    biteAt(p);
    const Image bitten = h.capture();
    // The bite uncovers where it lands and all of the burger above it, so that nothing is
    // left above it hanging in the air.
    for (Vec2 d : {Vec2(0, 0), Vec2(10, 5), Vec2(-8, -10), Vec2(0, 150)})
      EXPECT_TRUE(same(bitten, under, p + d)) << d.x << "," << d.y;
    // Beside the bite the burger stays.
    EXPECT_TRUE(same(bitten, whole, p + Vec2(150, 0)));
  }
}

// A lost and re-created drawing surface (the screen locked and back) takes the edible picture's
// pixels with it; the eating view must come back as it was, bites and all.
TEST_F(PixelsTest, AReCreatedSurfaceKeepsTheBitesAndTheRestOfTheBurger) {
  burger();
  done();
  const Image under = uncovered();
  const Vec2 bitten{370, 420};
  biteAt(bitten);
  const Image before = h.capture();
  ASSERT_TRUE(same(before, under, bitten));

  h.surface(768, 1024);
  h.frames(1);
  const Image after = h.capture();
  for (Vec2 p : {bitten, Vec2(370, 570), Vec2(300, 330), Vec2(384, 1000)})
    EXPECT_TRUE(same(after, before, p)) << p.x << "," << p.y;
  // And bites go on as before.
  biteAt({370, 570});
  EXPECT_TRUE(same(h.capture(), under, {370, 570}));
}

TEST_F(PixelsTest, PlainTapsStampOnlyTheCornerWhereTheSameBackgroundShows) {
  burger();
  done();
  h.tap(500, 600);  // the first bite goes where the last move before done ended
  const Image first = h.capture();
  for (int i = 0; i < 3; ++i) h.tap(400 + 20.0f * i, 500);
  const Image later = h.capture();
  int most = 0;
  for (float y = 2; y < 1024; y += 6)
    for (float x = 2; x < 768; x += 6) most = std::max(most, difference(first, later, {x, y}));
  EXPECT_LE(most, 6);
}

TEST_F(PixelsTest, ThreeBackgroundPressesShowTheThirdPictureInTheCopyAndTheSavedPicture) {
  burger();
  for (int i = 0; i < 3; ++i) pressTop("background");
  done();
  const Image bg3 = asset("bg3.png");
  Image saved;
  ASSERT_TRUE(saved.loadPng(savedFile()));
  const Image under = uncovered();
  for (Vec2 p : {Vec2(384, 1000), Vec2(600, 700), Vec2(60, 500), Vec2(700, 60)}) {
    EXPECT_TRUE(same(saved, bg3, p)) << p.x << "," << p.y;
    if (p.y > 400) {
      EXPECT_TRUE(same(under, bg3, p)) << p.x << "," << p.y;
    }
  }
  EXPECT_TRUE(unlike(bg3, asset("bg1.png"), {600, 700}));
}

// A writable folder that takes no file (here the name is taken by a folder): one line, and
// the eating view goes on from the picture in memory.
TEST_F(PixelsTest, WhenThePictureCannotBeSavedTheEatingViewUsesThePictureInMemory) {
  std::filesystem::create_directories(savedFile());
  burger();
  const Image before = h.capture();
  const int from = mark();
  done();
  std::vector<std::string> lines;
  for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
    if (h.lines()[i].find("screenshot.png") != std::string::npos) lines.push_back(h.lines()[i]);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("log: ", 0), 0u) << lines[0];
  const Image eating = h.capture();
  for (Vec2 p : {Vec2(370, 330), Vec2(370, 390), Vec2(384, 1000)})
    EXPECT_TRUE(same(eating, before, p)) << p.x << "," << p.y;
  const Image under = uncovered();
  biteAt({370, 420});
  EXPECT_TRUE(same(h.capture(), under, {370, 420}));
}

}  // namespace
