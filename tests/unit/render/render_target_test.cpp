/*
 * Checks offscreen render targets by drawing into them and reading single pixels back. Placement,
 * opacity, tint and stacking are a table of small scenes sent through one helper; masks, saving,
 * self-drawing, an empty target and a missing renderer have tests of their own. Drawing sits
 * between begin() and end(), and pixels are read after end(). Quads are placed with y going up,
 * while images read back have row 0 at the top, so expected rows are flipped.
 */
#include "engine/render/render_target.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

using RenderTargetTest = GlTest;

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kClear{0, 0, 0, 0};

struct Probe {
  int x, y;  // upright image coordinates: row 0 is the top of the target
  Rgba want;
};

struct DrawCase {
  const char* name;
  std::function<void()> draw;  // draws into an 8 x 8 target cleared transparent
  std::vector<Probe> probes;
};

class DrawCaseTest : public GlTest {
 public:
  // Nothing clears the target here, so rows that expect kClear also require a new target to start
  // out transparent. A failed ASSERT leaves this function but not the caller's loop: the remaining
  // scenes still run.
  void run(const DrawCase& c) {
    RefPtr<RenderTarget> target(RenderTarget::create(8, 8));
    target->begin();
    c.draw();
    target->end();
    const Image image = target->readPixels();
    ASSERT_EQ(image.width(), 8);
    ASSERT_EQ(image.height(), 8);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(std::string(c.name) + " at (" + std::to_string(p.x) + ", " +
                   std::to_string(p.y) + ")");
      expectPixel(image, p.x, p.y, p.want, 1);
    }
  }
};

TEST_F(DrawCaseTest, QuadsLandWherePlacedWithOpacityTintAndOrder) {
  RefPtr<Texture> red = texture(solid(2, 2, kRed)), blue = texture(solid(2, 2, kBlue));
  RefPtr<Texture> white = texture(solid(2, 2, {255, 255, 255, 255}));
  RefPtr<Texture> orange = texture(solid(2, 2, {200, 100, 50, 255}));
  Image rows = solid(2, 2, kRed);
  // Turns the second image row from red to blue by swapping the two channel bytes. Red stays in
  // row 0, so a picture drawn upside down shows blue at the top.
  rows.pixel(0, 1)[0] = rows.pixel(1, 1)[0] = 0;
  rows.pixel(0, 1)[2] = rows.pixel(1, 1)[2] = 255;
  RefPtr<Texture> twoRows = texture(rows);
  // Rows come from y as 7 - y in the 8 x 8 target: the 2x2 quad at (1, 1) covers y 1 and 2, which
  // are image rows 6 and 5. Its kClear probes lie just outside, at the left, right and upper
  // sides.
  const DrawCase cases[] = {
      {"placed 2x2 at (1, 1): design y up, rows read top down",
       [&] { quad(1, 1, 2, 2, red.get()); },
       {{1, 6, kRed}, {2, 5, kRed}, {0, 7, kClear}, {3, 6, kClear}, {1, 4, kClear}}},
      {"picture shown upright: its top row at the top",
       [&] { quad(0, 0, 8, 8, twoRows.get()); },
       {{3, 0, kRed}, {3, 7, kBlue}}},
      {"later quad on top",
       [&] {
         quad(0, 0, 4, 4, red.get());
         quad(2, 2, 4, 4, blue.get());
       },
       {{1, 6, kRed}, {3, 4, kBlue}, {5, 2, kBlue}}},
      {"half opacity over opaque black keeps the target opaque",
       [&] {
         quad(0, 0, 8, 8, nullptr, blend::NORMAL, Color4B{0, 0, 0, 255});
         // Colour is 255 * 128 / 255 = 128 over black. Alpha must add up as 128 + 255 * 127 / 255
         // = 255; weighting the source alpha by itself would leave about 191 and make the target
         // see-through.
         quad(0, 0, 8, 8, white.get(), blend::NORMAL, Color4B{255, 255, 255, 128});
       },
       {{4, 4, {128, 128, 128, 255}}}},
      {"half opacity over nothing: straight colour, half alpha",
       [&] {
         // With nothing beneath, each colour channel receives 255 * 128 / 255 = 128, and the
         // readback returns that scaled value next to alpha 128.
         quad(0, 0, 8, 8, white.get(), blend::NORMAL, Color4B{255, 255, 255, 128});
       },
       {{4, 4, {128, 128, 128, 128}}}},
      {"tint multiplies the picture",
       [&] {
         // Per channel: 200 * 128 / 255 is about 100, 100 * 255 / 255 stays 100, and 50 * 0 is 0.
         quad(0, 0, 8, 8, orange.get(), blend::NORMAL, Color4B{128, 255, 0, 255});
       },
       {{4, 4, {100, 100, 0, 255}}}},
      {"flat colour quad",
       [&] {
         quad(4, 0, 4, 8, nullptr, blend::NORMAL, Color4B{0, 0, 255, 255});
       },
       {{5, 3, kBlue}, {3, 3, kClear}}},
  };
  for (const DrawCase& c : cases) run(c);
}

// An opaque target, then a stamp with only alpha writes on: alpha falls under the stamp as
// the stamp's alpha says, colours stay; over a background the target then shows it there.
TEST_F(RenderTargetTest, AlphaOnlyStampUncoversWhatLiesBeneath) {
  Image stamp(4, 1);
  const int stamp_alpha[4] = {255, 128, 0, 0};
  for (int x = 0; x < 4; ++x) {
    uint8_t* p = stamp.pixel(x, 0);
    // The stamp's colours differ from the picture's, so a colour write that slips past the mask
    // changes the pixels compared below.
    p[0] = 10, p[1] = 200, p[2] = 30, p[3] = static_cast<uint8_t>(stamp_alpha[x]);
  }
  RefPtr<Texture> stamp_tex = texture(stamp, "stamp");
  RefPtr<RenderTarget> picture(RenderTarget::create(4, 4));
  picture->clear(200 / 255.f, 50 / 255.f, 20 / 255.f, 1);
  picture->begin();
  renderer_->setColorMask(ColorMask{false, false, false, true});
  // The source factor ZERO drops the stamp's own value, and what is there is scaled by one minus
  // the stamp's alpha. Without the mask the colours would be scaled down as well.
  quad(0, 0, 4, 4, stamp_tex.get(), BlendFunc{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
  // The mask stays set until it is changed, so all channels must be back on before the picture is
  // drawn to the screen target.
  renderer_->setColorMask(ColorMask{});
  picture->end();

  const Image stamped = picture->readPixels();
  // 255 minus the stamp's alpha, since the target began at 255: 128 leaves 127. The 4 x 1 stamp is
  // stretched over four rows, so each texel fills a column.
  const int want_alpha[4] = {0, 127, 255, 255};
  for (int x = 0; x < 4; ++x) {
    SCOPED_TRACE("column " + std::to_string(x));
    expectPixel(stamped, x, 1, {200, 50, 20, want_alpha[x]}, 1);
  }

  RefPtr<RenderTarget> screen(RenderTarget::create(4, 4));
  screen->clear(0, 1, 0, 1);
  screen->begin();
  quad(0, 0, 4, 4, picture->texture(), blend::NORMAL);
  screen->end();
  const Image shown = screen->readPixels();
  expectPixel(shown, 0, 2, {0, 255, 0, 255}, 1);
  // At alpha 127 about half of each shows: red 200 * 127 / 255 = 100, green 50 * 127 / 255 + 255 *
  // 128 / 255 = 153, blue 20 * 127 / 255 = 10.
  expectPixel(shown, 1, 2, {100, 153, 10, 255}, 2);
  expectPixel(shown, 3, 2, {200, 50, 20, 255}, 1);
}

TEST_F(RenderTargetTest, SavedPngHasNoAlphaAndReadsBackUpright) {
  RefPtr<RenderTarget> target(RenderTarget::create(5, 3));
  // Half alpha on purpose: with an opaque target, dropping the alpha on saving would make no
  // difference to see.
  target->clear(0, 0, 1, 0.5f);
  target->begin();
  quad(0, 2, 2, 1, texture(solid(1, 1, kRed)).get());  // the top-left corner
  target->end();
  const Image pixels = target->readPixels();

  const auto path = std::filesystem::temp_directory_path() / "orvane_render_target_test.png";
  ASSERT_TRUE(target->saveToPng(path.string()));
  std::ifstream file(path, std::ios::binary);
  // Long enough to reach the colour type: 8 bytes of signature, 8 of chunk length and name, 4 each
  // of width and height, then bit depth at 24 and colour type at 25.
  char header[26] = {};
  file.read(header, sizeof header);
  EXPECT_EQ(header[25], 2) << "PNG colour type should be RGB (2), without alpha";

  Image back;
  ASSERT_TRUE(back.loadPng(path.string()));
  ASSERT_EQ(back.width(), 5);
  ASSERT_EQ(back.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const uint8_t* p = pixels.pixel(x, y);
      // Colours must come back exactly as read from the target, not multiplied by the alpha that
      // was dropped.
      expectPixel(back, x, y, {p[0], p[1], p[2], 255});
    }
  expectPixel(back, 0, 0, kRed);
  expectPixel(back, 4, 2, {0, 0, 255, 255});
  std::filesystem::remove(path);
}

TEST_F(RenderTargetTest, NeverDrawsItsOwnPictureIntoItself) {
  RefPtr<RenderTarget> target(RenderTarget::create(4, 4));
  target->clear(1, 0, 0, 1);
  for (int i = 0; i < 2; ++i) {
    target->begin();
    // If this quad were drawn, ONE and ZERO with a black tint would replace the red by black. The
    // second pass shows that the message is not repeated.
    quad(0, 0, 4, 4, target->texture(), BlendFunc{blend::ONE, blend::ZERO}, Color4B{0, 0, 0, 255});
    target->end();
  }
  expectPixel(target->readPixels(), 2, 2, kRed);
  EXPECT_EQ(logged("cannot draw its own picture into itself"), 1);
}

TEST_F(RenderTargetTest, ZeroSizedTargetLogsOnceAndDoesNothing) {
  RefPtr<RenderTarget> target(RenderTarget::create(0, 16));
  EXPECT_EQ(logged("render target of 0x16 pixels is empty"), 1);
  target->clear(1, 1, 1, 1);
  target->begin();
  quad(0, 0, 4, 4, nullptr);
  target->end();
  EXPECT_TRUE(target->readPixels().empty());
  // Still the one line from create(): clearing, drawing and reading the empty target must add
  // none.
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_EQ(target->texture()->pixelsWide(), 0);

  // The renderer carries on: the next target draws.
  RefPtr<RenderTarget> next(RenderTarget::create(2, 2));
  next->begin();
  quad(0, 0, 2, 2, nullptr, blend::NORMAL, Color4B{0, 0, 255, 255});
  next->end();
  expectPixel(next->readPixels(), 1, 1, kBlue);
}

TEST_F(RenderTargetTest, WithoutRendererEverythingIsHarmless) {
  // Goes before create(), so the target never meets a renderer. It still knows its size, but has
  // no pixels to read.
  Renderer::setCurrent(nullptr);
  RefPtr<RenderTarget> target(RenderTarget::create(8, 8));
  target->begin();
  target->clear(1, 1, 1, 1);
  target->end();
  EXPECT_TRUE(target->readPixels().empty());
  EXPECT_EQ(target->texture()->contentSize(), Size(8, 8));
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace engine::test
