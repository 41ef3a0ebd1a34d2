// Pictures drawn as the pieces of them that have something to draw, opaque pieces unblended,
// and what opaque quads hide cut out of the quads under them: none of it may change a pixel.
#include <cmath>
#include <numbers>

#include "engine/render/gl_renderer.h"
#include "engine/render/render_target.h"
#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

using GlRendererPiecesTest = GlTest;

constexpr int kFrame = 320;
const Rgba kClear{20, 40, 60, 255};

// A ring: transparent round a hole and outside, opaque in its body, half transparent at its
// rims, with colours that change from texel to texel so that a sample off its place shows.
Image ring(int size) {
  Image image(size, size);
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 37 % 256), p[1] = static_cast<uint8_t>(y * 53 % 256);
      p[2] = static_cast<uint8_t>((x + y) * 11 % 256);
      p[3] = d < 0.08 * size || d > 0.48 * size ? 0 : d < 0.1 * size || d > 0.46 * size ? 120 : 255;
    }
  return image;
}

Image floorPicture(int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(255 - y);
      p[2] = static_cast<uint8_t>(x * y % 256), p[3] = 255;
    }
  return image;
}

// A picture placed by its centre, size, turn and mirroring, as a sprite would draw it.
struct Placed {
  const Image* picture;
  Texture* texture;
  float cx, cy, w, h;
  float degrees;
  bool mirrored;
  Color4B color;

  void corners(Vertex out[4]) const {
    const float a = degrees * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
    const float local[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      out[i].x = cx + local[i][0] * cs - local[i][1] * sn;
      out[i].y = cy + local[i][0] * sn + local[i][1] * cs;
      out[i].u = mirrored ? 1 - uv[i][0] : uv[i][0];
      out[i].v = uv[i][1];
      out[i].color = color;
    }
  }
  // The picture's coordinates (u, v) at a point of the frame, and whether the point lies
  // clearly inside (1), clearly outside (0) or on an edge (-1), where either is right.
  int at(float px, float py, float* u, float* v) const {
    const float a = -degrees * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
    const float lx = (px - cx) * cs - (py - cy) * sn, ly = (px - cx) * sn + (py - cy) * cs;
    const float s = lx / w + 0.5f, t = ly / h + 0.5f;
    *u = mirrored ? 1 - s : s, *v = 1 - t;
    constexpr float kEdge = 0.01f;
    if (s > kEdge && s < 1 - kEdge && t > kEdge && t < 1 - kEdge) return 1;
    if (s < -kEdge || s > 1 + kEdge || t < -kEdge || t > 1 + kEdge) return 0;
    return -1;
  }
};

struct Case {
  const char* name;
  float cx, cy, size;
  float degrees;
  bool mirrored;
  Color4B color;
  float floor_degrees;
  bool in_pieces;  // the ring is drawn as pieces, and cuts the floor where it is opaque
};

TEST_F(GlRendererPiecesTest, PicturesDrawnAsPiecesOverWhatTheyHideShowThePixelsOfTheWholeQuads) {
  const Case cases[] = {
      {"one to one over an opaque floor", 160, 160, 256, 0, false, {}, 0, true},
      {"scaled by 1.15 on half pixels", 160.5f, 159.5f, 294.4f, 0, false, {}, 0, true},
      {"turned by 30 degrees", 162, 158, 256, 30, false, {}, 0, true},
      {"mirrored and shrunk", 150, 163, 200, 0, true, {}, 0, true},
      {"at half opacity", 160, 160, 256, 0, false, {255, 255, 255, 128}, 0, true},
      {"tinted", 160, 160, 256, 0, false, {255, 128, 64, 255}, 0, true},
      {"over a turned floor, which it cannot cut", 160, 160, 256, 0, false, {}, 10, true},
      {"mostly off the frame", 40, 290, 256, 0, false, {}, 0, true},
      {"too small to be worth pieces", 160, 160, 100, 0, false, {}, 0, false},
  };
  const Image ring_image = ring(256), floor_image = floorPicture(200);
  RefPtr<Texture> ring_texture = texture(ring_image, "ring");
  RefPtr<Texture> floor_texture = texture(floor_image, "floor");
  ASSERT_FALSE(ring_texture->cover().pieces().empty());
  context()->resize(kFrame, kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The floor leaves a border of the clear colour, so it is not a full-frame cover.
    const Placed floor{&floor_image, floor_texture.get(), 118,   118, 200,
                       200,          c.floor_degrees,     false, {}};
    const Placed top{&ring_image, ring_texture.get(), c.cx,       c.cy,   c.size,
                     c.size,      c.degrees,          c.mirrored, c.color};
    renderer_->beginFrame(kFrame, kFrame, Size(kFrame, kFrame));
    renderer_->clear(kClear.r / 255.f, kClear.g / 255.f, kClear.b / 255.f, 1);
    for (const Placed* p : {&floor, &top}) {
      Vertex v[4];
      p->corners(v);
      renderer_->drawQuad(v, p->texture, blend::NORMAL);
    }
    renderer_->endFrame();
    if (c.in_pieces)
      EXPECT_GT(renderer_->quadsLastFrame(), 2);
    else
      EXPECT_EQ(renderer_->quadsLastFrame(), 2);

    const Image screen = context()->readScreen();
    int compared = 0;
    for (int py = 0; py < kFrame; ++py)
      for (int px = 0; px < kFrame; ++px) {
        const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
        float pixel[4] = {static_cast<float>(kClear.r), static_cast<float>(kClear.g),
                          static_cast<float>(kClear.b), 255};
        bool edge = false;
        for (const Placed* p : {&floor, &top}) {
          float u, v;
          const int where = p->at(x, y, &u, &v);
          edge = edge || where < 0;
          if (where != 1) continue;
          float src[4];
          sampleLinear(*p->picture, u, v, src);
          const uint8_t tint[4] = {p->color.r, p->color.g, p->color.b, p->color.a};
          for (int ch = 0; ch < 4; ++ch) src[ch] *= tint[ch] / 255.f;
          const float a = src[3] / 255;
          for (int ch = 0; ch < 3; ++ch) pixel[ch] = src[ch] * a + pixel[ch] * (1 - a);
        }
        if (edge) continue;
        expectPixel(
            screen, px, kFrame - 1 - py,
            {static_cast<int>(std::lround(pixel[0])), static_cast<int>(std::lround(pixel[1])),
             static_cast<int>(std::lround(pixel[2])), 255},
            3);
        ++compared;
        if (::testing::Test::HasFailure()) return;
      }
    EXPECT_GT(compared, kFrame * kFrame * 8 / 10);
  }
  context()->resize(64, 64);
}

// A render target cleared opaque stays known opaque under "over", and a quad that lowers its
// alpha (a bite) makes only the cells round it unknown: drawn elsewhere, its opaque cells are
// opaque pieces that hide what is under them, the rest is blended, and the pixels are those
// of the whole picture over the floor.
TEST_F(GlRendererPiecesTest, ARenderTargetsKnownOpaqueCellsAreDrawnAsOpaquePieces) {
  constexpr int kSize = 256;
  RefPtr<Texture> floor_texture = texture(floorPicture(kSize), "floor");
  RefPtr<Texture> content = texture(ring(kSize), "ring");
  RefPtr<Texture> bite = texture(solid(40, 40, {0, 0, 0, 255}), "bite");
  struct Target {
    const char* name;
    float clear_alpha;
    bool bitten;
    int quads;  // drawn on the screen: the floor's and the picture's
  };
  const Target cases[] = {
      {"cleared opaque: drawn unblended whole, the floor hidden", 1, false, 1},
      {"bitten: pieces, the floor drawn only under the bite", 1, true, -1},
      {"cleared half transparent: nothing known, drawn whole", 0.5f, true, 2},
  };
  context()->resize(kFrame, kFrame);
  for (const Target& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<RenderTarget> target(RenderTarget::create(kSize, kSize));
    target->clear(0.2f, 0.4f, 0.6f, c.clear_alpha);
    target->begin();
    quad(0, 0, kSize, kSize, content.get());
    if (c.bitten) {
      renderer_->setColorMask({false, false, false, true});
      quad(100, 120, 40, 40, bite.get(), {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
      renderer_->setColorMask({});
    }
    target->end();
    const Image drawn = target->readPixels();

    renderer_->beginFrame(kFrame, kFrame, Size(kFrame, kFrame));
    renderer_->clear(0, 0, 0, 1);
    quad(30, 30, kSize, kSize, floor_texture.get());
    quad(30, 30, kSize, kSize, target->texture());
    renderer_->endFrame();
    if (c.quads > 0)
      EXPECT_EQ(renderer_->quadsLastFrame(), c.quads);
    else
      EXPECT_GT(renderer_->quadsLastFrame(), 3);

    const Image screen = context()->readScreen();
    const Image under = floorPicture(kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const uint8_t* top = drawn.pixel(x, y);
        const uint8_t* bottom = under.pixel(x, y);
        const float a = top[3] / 255.f;
        auto over = [&](int ch) {
          return static_cast<int>(std::lround(top[ch] * a + bottom[ch] * (1 - a)));
        };
        expectPixel(screen, 30 + x, kFrame - 30 - kSize + y, {over(0), over(1), over(2), 255}, 2);
        if (::testing::Test::HasFailure()) return;
      }
  }
  context()->resize(64, 64);
}

}  // namespace
}  // namespace engine::test
