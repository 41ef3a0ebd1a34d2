// What the done button saves and what the eating view draws, on the real GL path (EGL,
// surfaceless) at 768 x 1024: the saved picture, the bites, the background copy, and a
// writable folder that takes no file; then the same under a view scale at two frame sizes.
// Pixels are compared by design point (origin bottom-left) against the frames themselves and
// the real pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/image.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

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
  explicit PixelsTest(engine::Size frame = {768, 1024}) : AssemblyTest(/*gl=*/true, "", frame) {}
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

// A new surface paints again the places of the first 4096 stamps (a touch down stamps where
// the finger last moved, every touch up in the corner) and of no later one: what is kept for
// it stays bounded however long the child eats.
TEST_F(PixelsTest, ANewSurfacePaintsAgainTheFirst4096StampsAndNoLaterOne) {
  burger();
  done();
  const Image whole = h.capture();
  const Image under = uncovered();
  // Over the stack, and low on the bun, well apart (a mark is 120 across).
  const Vec2 kept{370, 420};
  const std::optional<Vec2> low = differingPoint(whole, under, {250, 240, 240, 40});
  ASSERT_TRUE(unlike(whole, under, kept));
  ASSERT_TRUE(low) << "the bun covers the plate somewhere";
  const Vec2 beyond = *low;
  auto stamps = [this] { return h.count("log: in draw texture"); };
  // A bite at `p` as the third of the four stamps it takes.
  auto bite = [this](Vec2 p) {
    h.down(600, 60);
    h.move(p.x, p.y);
    h.up(600, 60);
    h.down(600, 60);
    h.up(600, 60);
  };
  // Stamps in the corner up to 4093: a tap stamps twice, a second finger left down once.
  if (stamps() % 2 == 0) h.down(600, 60, 1);
  while (stamps() < 4093) h.tap(600, 60);
  ASSERT_EQ(stamps(), 4093);
  bite(kept);    // stamp 4096
  bite(beyond);  // stamp 4099
  const Image before = h.capture();
  ASSERT_TRUE(same(before, under, kept));
  ASSERT_TRUE(same(before, under, beyond));

  h.surface(768, 1024);
  h.frames(1);
  const Image after = h.capture();
  EXPECT_TRUE(same(after, under, kept)) << "the 4096th stamp is painted again";
  EXPECT_TRUE(same(after, whole, beyond)) << "a stamp beyond the 4096th is not kept";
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

// The mean colour of the pixels whose centres lie in `box` (design units), in a picture of
// any size: pictures of two sizes are compared by what they show there.
std::array<float, 3> meanIn(const Image& image, engine::Rect box) {
  const float kx = static_cast<float>(image.width()) / 768;
  const float ky = static_cast<float>(image.height()) / 1024;
  std::array<float, 3> sum{};
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const float design_y = 1024 - (static_cast<float>(y) + 0.5f) / ky;
    if (design_y < box.minY() || design_y > box.maxY()) continue;
    for (int x = 0; x < image.width(); ++x) {
      const float design_x = (static_cast<float>(x) + 0.5f) / kx;
      if (design_x < box.minX() || design_x > box.maxX()) continue;
      for (int c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += image.pixel(x, y)[c];
      ++n;
    }
  }
  for (float& c : sum) c /= static_cast<float>(std::max(n, 1));
  return sum;
}
// The largest channel difference of the two pictures' mean colours in `box`.
float meanDifference(const Image& a, const Image& b, engine::Rect box) {
  const std::array<float, 3> ma = meanIn(a, box), mb = meanIn(b, box);
  float most = 0;
  for (size_t c = 0; c < 3; ++c) most = std::max(most, std::fabs(ma[c] - mb[c]));
  return most;
}
engine::Rect around(Vec2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

// The host shrinks the view for its banner (or never does), in a frame of the design's size
// and one of another shape.
struct ViewScale {
  const char* host_text;  // what the host's view-scale call passes; null: no call
  float scale_y;          // the layer's height scale that follows
  engine::Size frame;
};
void PrintTo(const ViewScale& v, std::ostream* out) {
  *out << (v.host_text ? v.host_text : "no call") << " in " << v.frame.width << "x"
       << v.frame.height;
}

class ViewScaleTest : public PixelsTest, public ::testing::WithParamInterface<ViewScale> {
 protected:
  ViewScaleTest() : PixelsTest(GetParam().frame) {}
  void SetUp() override {
    PixelsTest::SetUp();
    burger();
    if (GetParam().host_text) {
      ASSERT_TRUE(h.native("ScaleMyView", GetParam().host_text));
      h.wait(1);
    }
    ASSERT_FLOAT_EQ(layer()->getScaleY(), GetParam().scale_y);
  }
  Vec2 onScreen(Vec2 in_layer) const { return layer()->convertToWorldSpace(in_layer); }
  // Boxes of 32 units over the whole screen, by their centres.
  template <typename Check>
  void forEachBox(Check check) const {
    for (float y = 16; y < 1024; y += 32)
      for (float x = 16; x < 768; x += 32) check(Vec2(x, y), around({x, y}, 16));
  }
  // Screen boxes showing what the step draws that neither done nor the eating view changes:
  // the backdrop, the plate and the burger (no control, no decoration lies there), and the
  // band below the shrunk scene.
  bool unchangedByDone(Vec2 screen_point) const {
    const engine::Rect kBurgerAndBackdrop{100, 120, 568, 660};
    return kBurgerAndBackdrop.containsPoint(layer()->convertToNodeSpace(screen_point)) ||
           screen_point.y < onScreen({0, 0}).y;
  }
};

constexpr float kBoxTolerance = 8;

TEST_P(ViewScaleTest, TheSavedPictureAndTheEatingViewShowTheSceneAsItWasSeen) {
  const Image before = h.capture();
  done();
  Image saved;
  ASSERT_TRUE(saved.loadPng(savedFile()));
  ASSERT_EQ(saved.width(), 768);
  ASSERT_EQ(saved.height(), 1024);
  const Image eating = h.capture();

  int compared = 0, saved_off = 0, eating_off = 0;
  std::string first_saved, first_eating;
  forEachBox([&](Vec2 centre, engine::Rect box) {
    if (!unchangedByDone(centre)) return;
    ++compared;
    const std::string at = std::to_string(centre.x) + "," + std::to_string(centre.y);
    if (meanDifference(saved, before, box) > kBoxTolerance && saved_off++ == 0) first_saved = at;
    if (meanDifference(eating, before, box) > kBoxTolerance && eating_off++ == 0) first_eating = at;
  });
  ASSERT_GT(compared, 300);
  EXPECT_EQ(saved_off, 0) << "of " << compared << " boxes, first at " << first_saved;
  EXPECT_EQ(eating_off, 0) << "of " << compared << " boxes, first at " << first_eating;
}

TEST_P(ViewScaleTest, ABiteLandsUnderTheFingerAndNowhereElse) {
  done();
  h.tap(600, 60);  // the bite due from the last move before done
  const Image whole = h.capture();
  const Image under = uncovered();
  const Vec2 finger = onScreen({370, 420});  // over the stack, with the background beneath
  ASSERT_GT(meanDifference(whole, under, around(finger, 4)), 40);

  biteAt(finger);
  const Image bitten = h.capture();
  EXPECT_LE(meanDifference(bitten, under, around(finger, 4)), kBoxTolerance);
  int changed = 0;
  std::string first;
  // A bite takes the burger above it too (so that nothing is left hanging in the air): the
  // column over the finger, as wide as the mark, is uncovered, and the rest stays.
  const float kHalfBite = 60;
  EXPECT_LE(meanDifference(bitten, under, around(finger + Vec2(0, 100 * GetParam().scale_y), 4)),
            kBoxTolerance);
  forEachBox([&](Vec2 centre, engine::Rect box) {
    if (std::hypot(centre.x - finger.x, centre.y - finger.y) < 150) return;
    if (centre.y > finger.y && std::abs(centre.x - finger.x) < kHalfBite + 24) return;
    if (meanDifference(bitten, whole, box) > kBoxTolerance && changed++ == 0)
      first = std::to_string(centre.x) + "," + std::to_string(centre.y);
  });
  EXPECT_EQ(changed, 0) << "boxes away from the bite's column changed, first at " << first;
}

// The edible picture stands in the layer: when the host gives the whole height back, the bites
// stay where they were on the burger, and a lost surface paints the picture back the same.
TEST_P(ViewScaleTest, TheBitesStayOnTheBurgerWhenTheViewGrowsAndTheSurfaceIsLost) {
  done();
  h.tap(600, 60);
  const Vec2 on_stack{370, 420};  // a point of the layer
  biteAt(onScreen(on_stack));
  ASSERT_TRUE(h.native("ScaleMyView", "99"));
  h.wait(1);
  ASSERT_FLOAT_EQ(layer()->getScaleY(), 1);
  const Image grown = h.capture();
  EXPECT_LE(meanDifference(grown, uncovered(), around(on_stack, 4)), kBoxTolerance);

  h.surface(static_cast<int>(GetParam().frame.width), static_cast<int>(GetParam().frame.height));
  h.frames(1);
  const Image repainted = h.capture();
  int changed = 0;
  std::string first;
  forEachBox([&](Vec2 centre, engine::Rect box) {
    if (meanDifference(repainted, grown, box) > kBoxTolerance && changed++ == 0)
      first = std::to_string(centre.x) + "," + std::to_string(centre.y);
  });
  EXPECT_EQ(changed, 0) << "boxes changed by the repaint, first at " << first;
}

const ViewScale kViewScales[] = {
    {nullptr, 1.0f, {768, 1024}}, {"80", 0.81f, {768, 1024}}, {"50", 0.51f, {768, 1024}},
    {nullptr, 1.0f, {600, 1000}}, {"80", 0.81f, {600, 1000}}, {"50", 0.51f, {600, 1000}},
};

INSTANTIATE_TEST_SUITE_P(Scales, ViewScaleTest, ::testing::ValuesIn(kViewScales),
                         [](const ::testing::TestParamInfo<ViewScale>& param_info) {
                           const ViewScale& v = param_info.param;
                           return std::string(v.host_text ? v.host_text : "unscaled") + "_" +
                                  std::to_string(static_cast<int>(v.frame.width)) + "x" +
                                  std::to_string(static_cast<int>(v.frame.height));
                         });

}  // namespace
