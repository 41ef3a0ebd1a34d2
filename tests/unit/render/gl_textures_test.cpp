// The renderer's own records of what it uploaded, on the real GL path: the GL objects of a
// picture go with it and with nothing else, a picture placed again in its page draws its own
// pixels, and after the context is lost nothing of the old one is deleted in the new one.
#include <GLES2/gl2.h>

#include "engine/assets/atlas_page.h"
#include "engine/core/autorelease_pool.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_target.h"
#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

using GlTexturesTest = GlTest;

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Draws `t` over the whole 8 x 8 screen and returns the pixel in the middle.
class ScreenTest : public GlTest {
 protected:
  Image show(Texture* t) {
    renderer_->beginFrame(8, 8, Size(8, 8));
    renderer_->clear(0, 0, 0, 1);
    quad(0, 0, 8, 8, t);
    renderer_->endFrame();
    return context()->readScreen();
  }
  void SetUp() override {
    GlTest::SetUp();
    context()->resize(8, 8);
  }
  void TearDown() override {
    context()->resize(64, 64);
    GlTest::TearDown();
  }
};

TEST_F(ScreenTest, APicturesGlTextureGoesWithItAndWithNothingElse) {
  RefPtr<Texture> red = texture(solid(2, 2, kRed)), blue = texture(solid(2, 2, kBlue));
  RefPtr<Texture> never_drawn = texture(solid(2, 2, kGreen));
  AutoreleasePool::instance().drain();  // the RefPtrs hold the only references
  show(red.get());
  show(blue.get());
  const unsigned red_name = renderer_->textureOf(red.get());
  const unsigned blue_name = renderer_->textureOf(blue.get());
  ASSERT_TRUE(red_name && blue_name && red_name != blue_name);

  never_drawn.reset();
  EXPECT_TRUE(glIsTexture(red_name));
  EXPECT_TRUE(glIsTexture(blue_name));
  red.reset();
  EXPECT_FALSE(glIsTexture(red_name));
  EXPECT_TRUE(glIsTexture(blue_name));
  expectPixel(show(blue.get()), 4, 4, kBlue);
}

// Room a picture leaves in its page is taken by another, whose pixels go there; placed there
// again, the first picture's own pixels must go up again.
TEST_F(ScreenTest, APicturePlacedAgainInItsPageDrawsItsOwnPixels) {
  RefPtr<AtlasPage> page(AtlasPage::create(64));
  RefPtr<Texture> red = texture(solid(8, 8, kRed)), blue = texture(solid(8, 8, kBlue));
  ASSERT_TRUE(red->placeInAtlas(page.get()));
  const AtlasRect room = red->atlasRect();
  expectPixel(show(red.get()), 4, 4, kRed);

  red->leaveAtlas();
  ASSERT_TRUE(blue->placeInAtlas(page.get()));
  ASSERT_EQ(blue->atlasRect(), room);
  expectPixel(show(blue.get()), 4, 4, kBlue);

  blue->leaveAtlas();
  ASSERT_TRUE(red->placeInAtlas(page.get()));
  ASSERT_EQ(red->atlasRect(), room);
  expectPixel(show(red.get()), 4, 4, kRed);
}

// A page's GL texture holds only the part of the page its pictures use; when a picture comes
// that needs more, the texture is made again larger (in the next frame, or before a quad
// samples it), the pictures already there copied across: drawn again they show their own
// pixels, their files never read again (these have none), and the new one shows its own.
TEST_F(ScreenTest, APageThatGrowsKeepsThePixelsOfItsPictures) {
  RefPtr<AtlasPage> page(AtlasPage::create(1024));
  RefPtr<Texture> red = texture(solid(200, 200, kRed)), blue = texture(solid(300, 300, kBlue));
  ASSERT_TRUE(red->placeInAtlas(page.get()));
  expectPixel(show(red.get()), 4, 4, kRed);
  const int wide = page->extentWide(), high = page->extentHigh();
  ASSERT_FALSE(page->hasRoom(300, 300));
  ASSERT_TRUE(blue->placeInAtlas(page.get()));
  ASSERT_GT(page->extentWide() * page->extentHigh(), wide * high);
  for (int round = 0; round < 2; ++round) {
    expectPixel(show(red.get()), 4, 4, kRed);
    expectPixel(show(blue.get()), 4, 4, kBlue);
  }
  // Grown between the quads of one frame: what was queued before is drawn from the old one.
  RefPtr<Texture> green = texture(solid(600, 600, kGreen));
  renderer_->beginFrame(8, 8, Size(8, 8));
  quad(0, 0, 4, 8, red.get());
  ASSERT_TRUE(green->placeInAtlas(page.get()));
  quad(4, 0, 8, 8, green.get());
  renderer_->endFrame();
  const Image screen = context()->readScreen();
  expectPixel(screen, 1, 4, kRed);
  expectPixel(screen, 6, 4, kGreen);
}

// A render target's framebuffer lives as long as its picture: a sprite may keep showing the
// picture after the target is gone; when the picture goes too, so does the framebuffer.
TEST_F(ScreenTest, ARenderTargetsFramebufferGoesWithItsPicture) {
  RefPtr<RenderTarget> target(RenderTarget::create(8, 8));
  AutoreleasePool::instance().drain();  // the RefPtr holds the only reference
  target->clear(1, 0, 0, 1);
  target->begin();
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  target->end();
  ASSERT_TRUE(glIsFramebuffer(static_cast<GLuint>(framebuffer)));

  RefPtr<Texture> picture(target->texture());
  target.reset();
  expectPixel(show(picture.get()), 4, 4, kRed);
  EXPECT_TRUE(glIsFramebuffer(static_cast<GLuint>(framebuffer)));
  const unsigned name = renderer_->textureOf(picture.get());
  picture.reset();
  EXPECT_FALSE(glIsFramebuffer(static_cast<GLuint>(framebuffer)));
  EXPECT_FALSE(glIsTexture(name));
}

// GL names start again in a new context: a renderer that deleted what it made in the old one
// would delete the new context's objects of the same names.
TEST_F(GlTexturesTest, AfterTheContextIsLostNothingIsDeletedInTheNewOne) {
  // Draws `t` into `target` and returns the target's framebuffer.
  auto draw = [&](RenderTarget* target, Texture* t) {
    target->begin();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    quad(0, 0, 4, 4, t);
    target->end();
    return static_cast<GLuint>(framebuffer);
  };
  auto first = EglContext::create(4, 4);
  ASSERT_NE(first, nullptr);
  RefPtr<Texture> old_picture = texture(solid(2, 2, kRed));
  RefPtr<RenderTarget> old_target(RenderTarget::create(4, 4));
  draw(old_target.get(), old_picture.get());
  first.reset();

  auto second = EglContext::create(4, 4);
  ASSERT_NE(second, nullptr);
  renderer_->invalidateContext();
  RefPtr<Texture> picture = texture(solid(2, 2, kBlue));
  RefPtr<RenderTarget> target(RenderTarget::create(4, 4));
  AutoreleasePool::instance().drain();  // the RefPtrs hold the only references
  const GLuint framebuffer = draw(target.get(), picture.get());
  const unsigned name = renderer_->textureOf(picture.get());
  ASSERT_NE(name, 0u);
  old_picture.reset();
  old_target.reset();
  EXPECT_TRUE(glIsTexture(name));
  EXPECT_TRUE(glIsFramebuffer(framebuffer));
  draw(target.get(), picture.get());
  expectPixel(target->readPixels(), 2, 2, kBlue);
  target.reset();
  second.reset();
  renderer_->invalidateContext();
}

}  // namespace
}  // namespace engine::test
