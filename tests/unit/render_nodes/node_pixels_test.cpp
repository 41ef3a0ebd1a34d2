// Sprites and labels drawn into a render texture, read back pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/font.h"
#include "engine/assets/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kBlack{0, 0, 0, 255};

// A point of the target in design units (origin bottom-left), as a pixel of the upright image.
struct Probe {
  int x, y;
  Rgba want;
};

class NodePixelsTest : public GlTest {
 protected:
  // Draws `node` into a fresh size x size target cleared to opaque black and reads it back.
  Image render(Node* node, int size = 32) {
    RenderTexture* rt = RenderTexture::create(size, size);
    rt->clear(0, 0, 0, 1);
    rt->begin();
    rt->drawNode(node);
    rt->end();
    return rt->newImage();
  }
  // A w x h picture whose left half is `left` and right half `right`, so a mirror or a turn
  // shows.
  static Sprite* halves(int w, int h, Rgba left, Rgba right) {
    Image image = solid(w, h, left);
    for (int y = 0; y < h; ++y)
      for (int x = w / 2; x < w; ++x) {
        uint8_t* p = image.pixel(x, y);
        p[0] = static_cast<uint8_t>(right.r), p[1] = static_cast<uint8_t>(right.g);
        p[2] = static_cast<uint8_t>(right.b), p[3] = static_cast<uint8_t>(right.a);
      }
    return Sprite::createWithTexture(texture(std::move(image)).get());
  }
  static Sprite* plain(int w, int h, Rgba c) {
    return Sprite::createWithTexture(texture(solid(w, h, c)).get());
  }
  static void expectProbes(const Image& image, const std::vector<Probe>& probes,
                           int tolerance = 0) {
    for (const Probe& p : probes) {
      SCOPED_TRACE("design pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
      expectPixel(image, p.x, image.height() - 1 - p.y, p.want, tolerance);
    }
  }
};

// An 8 x 4 picture, red left half and green right half, in a 32 x 32 target.
TEST_F(NodePixelsTest, SpriteTransformPlacesItsPixels) {
  struct Case {
    const char* name;
    std::function<void(Sprite*)> set;
    std::vector<Probe> probes;
    int tolerance = 0;
  };
  const std::vector<Case> cases = {
      // Centred on (10, 20): columns 6..13, rows 18..21.
      {"position",
       [](Sprite* s) { s->setPosition(10, 20); },
       {{6, 18, kRed},
        {9, 21, kRed},
        {10, 18, kGreen},
        {13, 21, kGreen},
        {5, 20, kBlack},
        {14, 20, kBlack},
        {10, 17, kBlack},
        {10, 22, kBlack}}},
      // Bottom-left corner on (10, 20): columns 10..17, rows 20..23.
      {"anchor",
       [](Sprite* s) {
         s->setAnchorPoint(Vec2(0, 0));
         s->setPosition(10, 20);
       },
       {{10, 20, kRed}, {17, 23, kGreen}, {9, 20, kBlack}, {10, 19, kBlack}, {18, 23, kBlack}}},
      // Twice the size about the centre (16, 16): columns 8..23, rows 12..19.
      {"scale",
       [](Sprite* s) {
         s->setPosition(16, 16);
         s->setScale(2);
       },
       {{8, 12, kRed},
        {13, 19, kRed},
        {18, 12, kGreen},
        {23, 19, kGreen},
        {7, 16, kBlack},
        {24, 16, kBlack},
        {16, 11, kBlack},
        {16, 20, kBlack}}},
      {"scale x only",
       [](Sprite* s) {
         s->setPosition(16, 16);
         s->setScaleX(2);
       },
       {{8, 14, kRed}, {23, 17, kGreen}, {16, 13, kBlack}, {16, 18, kBlack}}},
      // A quarter turn clockwise about (16, 16) takes the left half to the top: columns
      // 14..17, rows 12..19, red above green.
      {"rotation clockwise",
       [](Sprite* s) {
         s->setPosition(16, 16);
         s->setRotation(90);
       },
       {{14, 19, kRed},
        {17, 16, kRed},
        {14, 12, kGreen},
        {17, 15, kGreen},
        {13, 16, kBlack},
        {18, 16, kBlack},
        {16, 20, kBlack},
        {16, 11, kBlack}}},
      // Half opacity over black: half the colour; the target stays opaque.
      {"opacity",
       [](Sprite* s) {
         s->setPosition(16, 16);
         s->setOpacity(128);
       },
       {{13, 15, {128, 0, 0, 255}}, {18, 15, {0, 128, 0, 255}}},
       1},
      {"invisible",
       [](Sprite* s) {
         s->setPosition(16, 16);
         s->setVisible(false);
       },
       {{13, 15, kBlack}, {18, 15, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* s = halves(8, 4, kRed, kGreen);
    c.set(s);
    expectProbes(render(s), c.probes, c.tolerance);
  }
}

TEST_F(NodePixelsTest, LaterSiblingsAndHigherZDrawOnTop) {
  // Three 8 x 8 squares overlapping at columns 12..15 and 16..19 of row 16.
  Node* root = Node::create();
  Sprite* first = plain(8, 8, kRed);
  Sprite* second = plain(8, 8, kGreen);
  Sprite* raised = plain(8, 8, kBlue);
  first->setPosition(12, 16);
  second->setPosition(16, 16);
  raised->setPosition(20, 16);
  root->addChild(raised, 1);  // added first but above both
  root->addChild(first);
  root->addChild(second);
  expectProbes(render(root), {{9, 16, kRed}, {14, 16, kGreen}, {18, 16, kBlue}, {23, 16, kBlue}});
}

TEST_F(NodePixelsTest, NegativeZChildDrawsBelowItsParent) {
  // A yellow 8 x 8 parent centred on (16, 16); a blue child centred on the parent's top-right
  // corner overlaps its top-right quarter (columns 16..19, rows 16..19).
  struct Case {
    int z;
    Rgba overlap;
  };
  for (const Case& c : {Case{-1, kYellow}, Case{0, kBlue}, Case{1, kBlue}}) {
    SCOPED_TRACE("child z " + std::to_string(c.z));
    Sprite* parent = plain(8, 8, kYellow);
    parent->setPosition(16, 16);
    Sprite* child = plain(8, 8, kBlue);
    child->setPosition(8, 8);
    parent->addChild(child, c.z);
    expectProbes(render(parent), {{17, 17, c.overlap}, {13, 13, kYellow}, {22, 22, kBlue}});
  }
}

// Two small pictures of contrasting colours packed side by side on one page, drawn magnified,
// turned and off the pixel grid, give the pixels of the same files drawn from textures of
// their own: filtering at a packed picture's border never reaches its neighbour.
TEST_F(NodePixelsTest, PackedPicturesDrawLikePicturesOfTheirOwn) {
  const auto dir = std::filesystem::temp_directory_path() / "orvane_atlas_pixels";
  std::filesystem::create_directories(dir);
  Image left = solid(6, 5, kRed);
  left.pixel(0, 0)[3] = 0;  // a transparent corner, so alpha edges are compared too
  ASSERT_TRUE(left.savePng((dir / "left.png").string(), true));
  ASSERT_TRUE(solid(5, 6, kBlue).savePng((dir / "right.png").string(), true));
  FileSystem::setAssetRoot(dir.string());
  TextureCache& cache = TextureCache::instance();
  Texture* packed = cache.addImage("left.png");
  Texture* neighbour = cache.addImage("right.png");
  ASSERT_NE(packed->atlasPage(), nullptr);
  ASSERT_EQ(neighbour->atlasPage(), packed->atlasPage());
  RefPtr<Texture> own(Texture::createFromFile((dir / "left.png").string()));
  ASSERT_EQ(own->atlasPage(), nullptr);

  auto draw = [&](Texture* t) {
    Node* root = Node::create();
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(31.3f, 30.6f);
    s->setScale(7.5f);
    s->setRotation(12);
    root->addChild(s);
    Sprite* other = Sprite::createWithTexture(neighbour);  // the page's other picture, apart
    other->setPosition(4, 4);
    root->addChild(other);
    return render(root, 64);
  };
  const Image want = draw(own.get());
  const Image got = draw(packed);
  ASSERT_EQ(got.width(), want.width());
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x) {
      const uint8_t* w = want.pixel(x, y);
      expectPixel(got, x, y, {w[0], w[1], w[2], w[3]}, 1);
      if (HasFailure()) return;
    }
  cache.removeAllTextures();
  std::filesystem::remove_all(dir);
}

// Moving a parent after a frame moves its children in the next frame: the cached transforms
// follow every change.
TEST_F(NodePixelsTest, ChildrenFollowTheirParentFromFrameToFrame) {
  Node* root = Node::create();
  Node* parent = Node::create();
  Sprite* child = plain(4, 4, kGreen);
  child->setPosition(6, 6);
  parent->addChild(child);
  root->addChild(parent);
  RefPtr<RenderTexture> rt(RenderTexture::create(32, 32));
  struct Step {
    std::function<void()> change;
    Probe inside, outside;
  };
  const Step steps[] = {
      {[] {}, {6, 6, kGreen}, {16, 16, kBlack}},
      {[&] { parent->setPosition(10, 10); }, {16, 16, kGreen}, {6, 6, kBlack}},
      {[&] { parent->setScale(2); }, {22, 22, kGreen}, {16, 16, kBlack}},
      {[&] { child->setRotation(90); }, {22, 22, kGreen}, {16, 16, kBlack}},
      {[&] { root->setPosition(-10, 0); }, {12, 22, kGreen}, {22, 22, kBlack}},
      // A hit test between two frames makes the moved node's transform anew first.
      {[&] {
         child->setPosition(2, 6);
         (void)child->getBoundingBox();
       },
       {4, 22, kGreen},
       {12, 22, kBlack}},
  };
  for (const Step& step : steps) {
    step.change();
    rt->clear(0, 0, 0, 1);
    rt->begin();
    rt->drawNode(root);
    rt->end();
    expectProbes(rt->newImage(), {step.inside, step.outside});
  }
}

TEST_F(NodePixelsTest, LabelInksOnlyInsideItsBoxInItsColour) {
  Font::setSearchDir(ORVANE_ASSET_DIR);
  Label* label = Label::create("Hi 8", "CooperBlackStd", 40);
  ASSERT_NE(label, nullptr);
  label->setColor(Color3B{0, 0, 255});
  label->setPosition(64, 32);
  const Rect box = label->getBoundingBox();
  ASSERT_GT(box.size.width, 20);
  ASSERT_LT(box.size.width, 128);

  RenderTexture* rt = RenderTexture::create(128, 64);
  rt->clear(0, 0, 0, 0);
  rt->begin();
  rt->drawNode(label);
  rt->end();
  const Image image = rt->newImage();
  ASSERT_EQ(image.width(), 128);
  int ink = 0, solid_ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const uint8_t* p = image.pixel(x, y);
      if (p[3] == 0) continue;
      ++ink;
      // Drawn over transparent black, an ink pixel is the colour times its coverage.
      EXPECT_EQ(p[0], 0) << x << "," << y;
      EXPECT_EQ(p[1], 0) << x << "," << y;
      EXPECT_NEAR(p[2], p[3], 1) << x << "," << y;
      solid_ink += p[3] == 255 && p[2] == 255;
      const float dx = static_cast<float>(x) + 0.5f;
      const float dy = static_cast<float>(image.height() - y) - 0.5f;
      EXPECT_TRUE(box.containsPoint(Vec2(dx, dy)))
          << "ink at design (" << dx << ", " << dy << ") outside the label's box";
    }
  EXPECT_GT(ink, 100);
  EXPECT_GT(solid_ink, 50) << "glyph interiors are fully covered";
  // The raster is packed like a loaded picture, so the text joins the scene's draw calls;
  // new text takes room on a page again.
  EXPECT_NE(label->getTexture()->atlasPage(), nullptr);
  label->setString("Another text");
  EXPECT_NE(label->getTexture()->atlasPage(), nullptr);
  TextureCache::instance().removeAllTextures();
}

}  // namespace
}  // namespace engine::test
