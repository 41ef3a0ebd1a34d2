// The RenderTexture node on the real GL path: alpha-only stamps shown over a background,
// saving, drawing a tree that holds the texture itself, and drawing under a parent transform.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

class RenderTextureNodeTest : public GlTest {
 protected:
  static Sprite* plain(int w, int h, Rgba c) {
    return Sprite::createWithTexture(texture(solid(w, h, c)).get());
  }
  // Draws `node` on the 64 x 64 screen (design = pixels) over `background` and reads it back.
  Image drawScreen(Node* node, Rgba background) {
    renderer_->beginFrame(64, 64, Size(64, 64));
    renderer_->clear(background.r / 255.f, background.g / 255.f, background.b / 255.f, 1);
    node->visit(renderer_.get(), AffineTransform::identity());
    renderer_->endFrame();
    return context()->readScreen();
  }
};

TEST_F(RenderTextureNodeTest, AlphaStampLowersAlphaKeepsColourAndShowsTheBackground) {
  RenderTexture* rt = RenderTexture::create(32, 32);
  ASSERT_NE(rt, nullptr);
  rt->clear(1, 0, 0, 1);
  // The stamp: columns 8..15 erase fully, columns 16..23 by half; rows 12..19.
  Image stamp = solid(16, 8, {255, 255, 255, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) stamp.pixel(x, y)[3] = 128;
  Sprite* eraser = Sprite::createWithTexture(texture(std::move(stamp)).get());
  eraser->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
  eraser->setPosition(16, 16);
  rt->begin();
  rt->setColorMask(false, false, false, true);
  rt->drawNode(eraser);
  rt->setColorMask(true, true, true, true);
  rt->end();

  const Image image = rt->newImage();
  auto at = [&](int x, int y) { return image.pixel(x, 31 - y); };
  expectPixel(image, 10, 31 - 15, {255, 0, 0, 0});
  expectPixel(image, 20, 31 - 15, {255, 0, 0, 127}, 1);
  expectPixel(image, 4, 31 - 15, {255, 0, 0, 255});
  expectPixel(image, 10, 31 - 22, {255, 0, 0, 255});
  EXPECT_EQ(at(8, 12)[3], 0);
  EXPECT_EQ(at(7, 12)[3], 255);

  // The display sprite over green: the background shows through where alpha went.
  rt->getSprite()->setBlendFunc({blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA});
  rt->setPosition(16, 16);
  const Image screen = drawScreen(rt, {0, 255, 0, 255});
  expectPixel(screen, 10, 63 - 15, {0, 255, 0, 255});
  expectPixel(screen, 20, 63 - 15, {127, 128, 0, 255}, 2);
  expectPixel(screen, 4, 63 - 15, {255, 0, 0, 255});
  expectPixel(screen, 40, 63 - 15, {0, 255, 0, 255});  // beside the texture
}

TEST_F(RenderTextureNodeTest, SavedFileIsUprightRgbEqualToTheImage) {
  RenderTexture* rt = RenderTexture::create(16, 8);
  rt->clear(0, 0, 1, 1);
  Sprite* corner = plain(4, 2, {255, 0, 0, 255});
  corner->setAnchorPoint(Vec2(0, 1));
  corner->setPosition(0, 8);  // top-left corner
  Sprite* faint = plain(4, 2, {0, 255, 0, 100});
  faint->setAnchorPoint(Vec2(0, 0));
  faint->setPosition(12, 0);  // bottom-right, half covering
  rt->begin();
  rt->drawNode(corner);
  rt->drawNode(faint);
  rt->end();
  const Image image = rt->newImage();
  expectPixel(image, 0, 0, {255, 0, 0, 255});
  expectPixel(image, 15, 7, {0, 100, 155, 255}, 1);

  const std::string path = (std::filesystem::temp_directory_path() / "h9_rt_save.png").string();
  ASSERT_TRUE(rt->saveToFile(path));
  // Colour type in the header: 2 is RGB, 6 would be RGBA.
  std::ifstream file(path, std::ios::binary);
  char header[26] = {};
  file.read(header, sizeof header);
  EXPECT_EQ(header[25], 2);
  Image saved;
  ASSERT_TRUE(saved.loadPng(path));
  ASSERT_EQ(saved.width(), 16);
  ASSERT_EQ(saved.height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint8_t* a = image.pixel(x, y);
      const uint8_t* b = saved.pixel(x, y);
      ASSERT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && b[3] == 255)
          << "pixel " << x << "," << y;
    }
  std::filesystem::remove(path);
}

TEST_F(RenderTextureNodeTest, TreeHoldingTheTextureDrawsAllButTheTextureItself) {
  RenderTexture* rt = RenderTexture::create(32, 32);
  rt->clear(0, 0, 1, 1);
  // A tree whose first child is the texture itself (drawn full size over everything)
  // and whose second is a red square on the right.
  Node* root = Node::create();
  rt->setPosition(16, 16);
  root->addChild(rt);
  Sprite* square = plain(8, 8, {255, 0, 0, 255});
  square->setPosition(24, 16);
  root->addChild(square);
  for (int pass = 0; pass < 2; ++pass) {
    rt->begin();
    rt->drawNode(root);
    rt->end();
  }
  const Image image = rt->newImage();
  expectPixel(image, 24, 15, {255, 0, 0, 255});
  expectPixel(image, 6, 15, {0, 0, 255, 255});
  EXPECT_EQ(logged("cannot draw its own picture into itself"), 1);
}

// A node drawn under a parent transform lands where that transform puts it, with its own
// transform inside it: what a scaled or moved parent would draw, into the picture.
TEST_F(RenderTextureNodeTest, ANodeDrawnUnderAParentTransformLandsWhereThatPutsIt) {
  struct Case {
    const char* name;
    AffineTransform parent;
    Vec2 inside, outside;  // pixels of the picture, y up
  };
  // The square covers 4..12 on both axes under no parent.
  const Case cases[] = {
      {"no parent", AffineTransform::identity(), {8, 8}, {20, 8}},
      {"moved right", AffineTransform::translation(16, 0), {24, 8}, {8, 8}},
      {"twice as tall", AffineTransform::scaling(1, 2), {8, 20}, {8, 6}},
      {"half as tall, moved up",
       AffineTransform::translation(0, 32) * AffineTransform::scaling(1, 0.5f),
       {8, 36},
       {8, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTexture* rt = RenderTexture::create(48, 48);
    rt->clear(0, 0, 1, 1);
    Sprite* square = plain(8, 8, {255, 0, 0, 255});
    square->setPosition(8, 8);
    rt->begin();
    rt->drawNode(square, c.parent);
    rt->end();
    const Image image = rt->newImage();
    const auto x = [](Vec2 p) { return static_cast<int>(p.x); };
    const auto y = [](Vec2 p) { return 47 - static_cast<int>(p.y); };
    expectPixel(image, x(c.inside), y(c.inside), {255, 0, 0, 255});
    expectPixel(image, x(c.outside), y(c.outside), {0, 0, 255, 255});
  }
}

TEST_F(RenderTextureNodeTest, ZeroSizeIsRefusedWithOneLine) {
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 8}, std::pair{8, -1}}) {
    log_.clear();
    EXPECT_EQ(RenderTexture::create(w, h), nullptr);
    EXPECT_EQ(log_.size(), 1u);
  }
}

}  // namespace
}  // namespace engine::test
