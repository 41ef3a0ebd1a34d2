#include "engine/render/gl_renderer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/render_target.h"
#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

using GlRendererTest = GlTest;

// Joining an earlier run must not change painter's order where quads overlap: the later quad
// still covers the earlier one.
TEST_F(GlRendererTest, RunsJoinedOutOfOrderKeepWhatIsOnTop) {
  RefPtr<Texture> red = texture(solid(2, 2, {255, 0, 0, 255}), "red");
  RefPtr<Texture> green = texture(solid(2, 2, {0, 255, 0, 255}), "green");
  RefPtr<RenderTarget> target(RenderTarget::create(16, 16));
  renderer_->beginFrame(16, 16, Size(16, 16));
  target->clear(0, 0, 0, 1);
  target->begin();
  quad(0, 0, 8, 8, red.get());
  quad(10, 10, 4, 4, green.get());
  quad(8, 0, 8, 8, red.get());    // joins the first run: overlaps nothing after it
  quad(4, 4, 8, 8, green.get());  // over both reds
  quad(12, 12, 4, 4, red.get());  // over the first green only
  target->end();
  renderer_->endFrame();
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 3);
  const Image image = target->readPixels();  // upright: row 0 is y = 15
  expectPixel(image, 1, 14, {255, 0, 0, 255});
  expectPixel(image, 14, 14, {255, 0, 0, 255});
  expectPixel(image, 5, 10, {0, 255, 0, 255});
  expectPixel(image, 10, 10, {0, 255, 0, 255});
  expectPixel(image, 13, 3, {255, 0, 0, 255});
  expectPixel(image, 11, 5, {0, 255, 0, 255});
}

// An untinted quad is drawn by the texture-only program (without blending too when its
// picture is opaque and the quad large), a tinted one by the program that multiplies: they
// are two runs, unless the untinted one comes after the tinted one, whose run draws it as
// well. The pixels are what blending gives either way.
TEST_F(GlRendererTest, UntintedAndOpaqueQuadsTakeTheCheaperProgramsWhereTheyMayBatch) {
  RefPtr<Texture> opaque = texture(solid(2, 2, {200, 100, 0, 255}), "opaque");
  RefPtr<RenderTarget> target(RenderTarget::create(512, 512));
  struct Case {
    const char* name;
    float size;  // of the first quad, in pixels
    Color4B tint;
    bool tinted_first;
    int draw_calls;
  };
  const Case cases[] = {
      {"large and untinted", 300, {}, false, 2},
      {"small and untinted", 100, {}, false, 2},
      {"large but tinted", 300, {255, 255, 255, 254}, false, 1},
      {"untinted after a tinted one", 300, {}, true, 1},
  };
  const Color4B half_black{0, 0, 0, 128};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer_->beginFrame(16, 16, Size(16, 16));
    target->clear(0, 0, 1, 0);
    target->begin();
    // Half of the same picture, darkened, in a corner: under or over the other quad.
    if (c.tinted_first) quad(400, 400, 50, 50, opaque.get(), blend::NORMAL, half_black);
    quad(0, 0, c.size, c.size, opaque.get(), blend::NORMAL, c.tint);
    if (!c.tinted_first) quad(0, 0, 50, 50, opaque.get(), blend::NORMAL, half_black);
    target->end();
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), c.draw_calls);
    const Image image = target->readPixels();  // upright: row 511 is y = 0
    const bool full = c.tint.a == 255;
    expectPixel(image, 80, 511, {full ? 200 : 199, 100, 0, full ? 255 : 254}, 1);
    if (!c.tinted_first) expectPixel(image, 10, 501, {100, 50, 0, 255}, 2);
  }
}

// A quad that cannot change a pixel issues nothing: one with no alpha under "over", and every
// quad under an opaque picture that covers the whole frame.
TEST_F(GlRendererTest, QuadsThatCannotShowAreDropped) {
  RefPtr<Texture> a = texture(solid(2, 2, {255, 0, 0, 255}), "a");
  RefPtr<Texture> b = texture(solid(2, 2, {0, 255, 0, 128}), "b");
  RefPtr<Texture> cover = texture(solid(2, 2, {0, 0, 255, 255}), "cover");
  const Color4B clear{255, 255, 255, 0};
  struct Case {
    const char* name;
    std::function<void()> draw;
    int draw_calls;
    Rgba centre;
  };
  const Case cases[] = {
      {"no alpha", [&] { quad(0, 0, 16, 16, a.get(), blend::NORMAL, clear); }, 0, {0, 0, 0, 255}},
      {"no alpha but added",
       [&] {
         quad(0, 0, 16, 16, a.get(), BlendFunc{blend::ONE, blend::ONE}, clear);
       },
       1,
       {255, 0, 0, 255}},
      {"under a cover of the frame",
       [&] {
         quad(0, 0, 8, 8, a.get());
         quad(4, 4, 8, 8, b.get());
         quad(-1, -1, 18, 18, cover.get());
       },
       1,
       {0, 0, 255, 255}},
      {"under a cover one pixel short",
       [&] {
         quad(0, 0, 8, 8, a.get());
         quad(4, 4, 8, 8, b.get());
         quad(1, 0, 15, 16, cover.get());
       },
       3,
       {0, 0, 255, 255}},
      {"under a tinted cover",
       [&] {
         quad(0, 0, 8, 8, a.get());
         quad(0, 0, 16, 16, cover.get(), blend::NORMAL, {255, 255, 255, 254});
       },
       2,
       {0, 0, 254, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<RenderTarget> target(RenderTarget::create(16, 16));
    renderer_->beginFrame(16, 16, Size(16, 16));
    target->clear(0, 0, 0, 1);
    target->begin();
    c.draw();
    target->end();
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), c.draw_calls);
    expectPixel(target->readPixels(), 8, 8, c.centre, 1);
  }
}

// Over three draw calls, an unblended run gives its call up and is drawn blended with a run of
// its atlas page next to it; the pixels stay the same.
TEST_F(GlRendererTest, OverThreeDrawCallsAnUnblendedRunJoinsABlendedOneOfItsPage) {
  const auto dir = std::filesystem::temp_directory_path() / "orvane_budget";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(solid(4, 4, {200, 0, 0, 255}).savePng((dir / "opaque.png").string(), true));
  ASSERT_TRUE(solid(4, 4, {0, 200, 0, 128}).savePng((dir / "glass.png").string(), true));
  FileSystem::setAssetRoot(dir.string());
  TextureCache& cache = TextureCache::instance();
  Texture* opaque = cache.addImage("opaque.png");
  Texture* glass = cache.addImage("glass.png");
  ASSERT_EQ(opaque->atlasPage(), glass->atlasPage());
  RefPtr<Texture> other = texture(solid(2, 2, {0, 0, 200, 255}), "other");
  RefPtr<Texture> third = texture(solid(2, 2, {200, 200, 0, 255}), "third");
  RefPtr<RenderTarget> target(RenderTarget::create(512, 512));
  auto draw = [&](bool with_third) {
    renderer_->beginFrame(16, 16, Size(16, 16));
    target->clear(0, 0, 0, 1);
    target->begin();
    quad(0, 0, 400, 400, opaque);  // large: unblended
    quad(100, 100, 100, 100, glass);
    quad(150, 150, 100, 100, other.get());
    if (with_third) quad(175, 175, 100, 100, third.get());
    target->end();
    renderer_->endFrame();
    return target->readPixels();
  };
  draw(false);
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 3);  // within the budget: unblended kept
  const Image merged = draw(true);
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 3);
  expectPixel(merged, 50, 511 - 50, {200, 0, 0, 255});
  expectPixel(merged, 120, 511 - 120, {100, 100, 0, 255}, 1);
  expectPixel(merged, 200, 511 - 200, {200, 200, 0, 255});
  cache.removeAllTextures();
  std::filesystem::remove_all(dir);
}

// The design rectangle is stretched over the whole frame, each axis on its own.
TEST_F(GlRendererTest, FrameStretchesDesignOverTheScreen) {
  context()->resize(8, 4);
  renderer_->beginFrame(8, 4, Size(4, 4));
  renderer_->clear(0, 0, 0, 1);
  quad(0, 0, 2, 2, nullptr, blend::NORMAL, Color4B{255, 255, 0, 255});
  renderer_->endFrame();
  const Image screen = context()->readScreen();
  ASSERT_EQ(screen.width(), 8);
  ASSERT_EQ(screen.height(), 4);
  expectPixel(screen, 0, 3, {255, 255, 0, 255});  // bottom-left corner
  expectPixel(screen, 3, 2, {255, 255, 0, 255});
  expectPixel(screen, 4, 3, {0, 0, 0, 255});
  expectPixel(screen, 3, 1, {0, 0, 0, 255});
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 1);
  context()->resize(64, 64);
}

TEST_F(GlRendererTest, ChangedPixelsAreUploadedAgain) {
  RefPtr<Texture> t = texture(solid(1, 1, {255, 0, 0, 255}));
  RefPtr<RenderTarget> target(RenderTarget::create(2, 2));
  for (Rgba want : {Rgba{255, 0, 0, 255}, Rgba{0, 0, 255, 255}}) {
    t->setImage(solid(1, 1, want));
    target->begin();
    quad(0, 0, 2, 2, t.get());
    target->end();
    expectPixel(target->readPixels(), 0, 0, want);
  }
}

TEST_F(GlRendererTest, PictureLargerThanTheLimitIsSkippedWithOneLine) {
  const int limit = renderer_->maxTextureSize();
  ASSERT_GT(limit, 0);
  RefPtr<Texture> huge = texture(Image(limit + 1, 1), "huge.png");
  RefPtr<Texture> small = texture(solid(1, 1, {0, 255, 0, 255}));
  RefPtr<RenderTarget> target(RenderTarget::create(2, 2));
  for (int frame = 0; frame < 2; ++frame) {
    renderer_->beginFrame(2, 2, Size(2, 2));
    target->begin();
    quad(0, 0, 2, 2, huge.get());
    quad(0, 0, 2, 2, small.get());
    target->end();
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 1);
  }
  EXPECT_EQ(
      logged("picture 'huge.png' of " + std::to_string(limit + 1) + "x1 exceeds the GL limit"), 1);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_EQ(renderer_->textureOf(huge.get()), 0u);
  expectPixel(target->readPixels(), 1, 1, {0, 255, 0, 255});
}

// A surface lost and made again: the renderer forgets every GL object and what it uploaded,
// and the same drawing gives the same pixels in the new context.
TEST_F(GlRendererTest, LostContextDrawsTheSamePixelsAgain) {
  const auto file = std::filesystem::temp_directory_path() / "orvane_lost_context.png";
  Image picture = solid(2, 2, {255, 0, 0, 255});
  picture.pixel(1, 0)[3] = 128;
  ASSERT_TRUE(picture.savePng(file.string(), true));
  RefPtr<Texture> from_file(Texture::createFromFile(file.string()));
  RefPtr<Texture> in_memory = texture(solid(1, 1, {0, 0, 255, 255}));
  RefPtr<RenderTarget> target(RenderTarget::create(4, 4));

  auto drawScene = [&] {
    target->clear(0, 1, 0, 1);
    target->begin();
    quad(0, 2, 2, 2, from_file.get());
    quad(2, 0, 2, 2, in_memory.get(), blend::NORMAL, Color4B{255, 255, 255, 128});
    target->end();
    return target->readPixels();
  };

  auto first_context = EglContext::create(4, 4);
  ASSERT_NE(first_context, nullptr);
  const Image before = drawScene();
  EXPECT_NE(renderer_->textureOf(from_file.get()), 0u);
  first_context.reset();

  auto second_context = EglContext::create(4, 4);
  ASSERT_NE(second_context, nullptr);
  renderer_->invalidateContext();
  EXPECT_EQ(renderer_->textureOf(from_file.get()), 0u);
  EXPECT_EQ(renderer_->textureOf(in_memory.get()), 0u);
  EXPECT_EQ(renderer_->textureOf(target->texture()), 0u);
  const Image after = drawScene();

  ASSERT_EQ(after.width(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t* p = before.pixel(x, y);
      expectPixel(after, x, y, {p[0], p[1], p[2], p[3]});
    }
  expectPixel(after, 0, 0, {255, 0, 0, 255});
  expectPixel(after, 1, 0, {128, 127, 0, 255}, 1);
  expectPixel(after, 3, 3, {0, 127, 128, 255}, 1);
  EXPECT_TRUE(log_.empty());
  second_context.reset();
  renderer_->invalidateContext();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::test
