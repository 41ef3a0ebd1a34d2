// What the renderer leaves out of filling pixels must never show: nearest sampling only where
// it gives the pixels linear sampling gives, and clears dropped only where they are covered.
#include <GLES2/gl2.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/assets/atlas_page.h"
#include "engine/assets/file_system.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_target.h"
#include "tests/unit/render/gl_fixture.h"

namespace engine::test {
namespace {

using GlRendererFillTest = GlTest;

// The quads that map one to one cover 32 x 32 pixels, and steps of 8 per texel stay within a byte:
// 31 * 8 = 248.
constexpr int kPicture = 32;

// Neighbouring texels differ by 255 in red, so a sample off a texel centre shows.
Image checker() {
  Image image(kPicture, kPicture);
  for (int y = 0; y < kPicture; ++y)
    for (int x = 0; x < kPicture; ++x) {
      uint8_t* p = image.pixel(x, y);
      // Green grows with the column and blue with the row, so a picture drawn mirrored or turned
      // the wrong way differs too, not only one sampled off its texel centres.
      p[0] = static_cast<uint8_t>((x + y) % 2 * 255), p[1] = static_cast<uint8_t>(x * 8);
      p[2] = static_cast<uint8_t>(y * 8), p[3] = 255;
    }
  return image;
}

// The picture's bilinear sample at (u, v) (v = 0 its top row), edges clamped: what GL's linear
// filtering gives.
Rgba bilinear(const Image& image, float u, float v) {
  float out[4];
  sampleLinear(image, u, v, out);
  return {static_cast<int>(std::lround(out[0])), static_cast<int>(std::lround(out[1])),
          static_cast<int>(std::lround(out[2])), static_cast<int>(std::lround(out[3]))};
}

// GL ES 2 reads parameters only from the texture bound to the active unit, so the handle is bound
// for the query and the former binding put back.
GLint minFilterOf(unsigned handle) {
  GLint bound = 0, filter = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, handle);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));  // the renderer's binding
  return filter;
}

// Where the texels live: in a texture of the picture's own, in an atlas page, or in a render
// target holding a copy. The expected pixels are the same for all three.
enum class Source { kOwn, kPage, kTarget };

struct SamplingCase {
  const char* name;
  Source source;
  int pixels_w, pixels_h;  // the frame
  float design_w, design_h;
  float x, y, w, h;  // the quad, design units
  bool mirror_x, mirror_y;
  // Overwrites all four corners' u and v, so the mirror flags have no effect when this is set.
  bool turned_quarter;  // corners a quarter turn round: u runs along y
  // The filter expected on the texture after the frame: GL_NEAREST if true, else GL_LINEAR.
  bool nearest;
};

TEST_F(GlRendererFillTest, NearestSamplingOnlyWhereTexelsMapToPixelsOneToOne) {
  // Pixels per design unit decide the filter. 48 pixels over 64 units is 0.75, so 32 units span 24
  // pixels for 32 texels and need linear; 128/3 units span 32 pixels and start at 32/3 * 0.75 = 8,
  // so nearest will do. A shift of half a pixel puts centres between texels, where red is about
  // 127 instead of 0 or 255. The quarter turn does line texels up with pixels, yet linear is
  // expected, and only the filter check can tell. Cases share textures, so the filter has to
  // switch both ways.
  const SamplingCase cases[] = {
      {"one to one", Source::kOwn, 64, 64, 64, 64, 8, 8, 32, 32, false, false, false, true},
      {"one to one from an atlas page", Source::kPage, 64, 64, 64, 64, 8, 8, 32, 32, false, false,
       false, true},
      {"one to one from a render target's picture", Source::kTarget, 64, 64, 64, 64, 8, 8, 32, 32,
       false, false, false, true},
      {"mirrored", Source::kPage, 64, 64, 64, 64, 8, 8, 32, 32, true, false, false, true},
      {"turned half round", Source::kOwn, 64, 64, 64, 64, 8, 8, 32, 32, true, true, false, true},
      {"turned a quarter round", Source::kOwn, 64, 64, 64, 64, 8, 8, 32, 32, false, false, true,
       false},
      {"half a pixel to the right", Source::kOwn, 64, 64, 64, 64, 8.5f, 8, 32, 32, false, false,
       false, false},
      {"half a pixel up, from a page", Source::kPage, 64, 64, 64, 64, 8, 8.5f, 32, 32, false, false,
       false, false},
      {"scaled by 1.001", Source::kOwn, 64, 64, 64, 64, 8, 8, 32.032f, 32.032f, false, false, false,
       false},
      {"half the design units on twice the pixels", Source::kOwn, 64, 64, 32, 32, 4, 4, 16, 16,
       false, false, false, true},
      {"design units stretched by 4/3 across", Source::kOwn, 48, 64, 64, 64, 8, 8, 32, 32, false,
       false, false, false},
      {"one to one after the stretch", Source::kPage, 48, 64, 64, 64, 32.f / 3, 8, 128.f / 3, 32,
       false, false, false, true},
  };
  const auto dir = std::filesystem::temp_directory_path() / "orvane_fill";
  std::filesystem::create_directories(dir);
  const Image picture = checker();
  ASSERT_TRUE(picture.savePng((dir / "checker.png").string(), true));
  FileSystem::setAssetRoot(dir.string());
  Texture* paged = TextureCache::instance().addImage("checker.png");
  // Without a page the atlas cases would only repeat those of a texture of its own.
  ASSERT_NE(paged->atlasPage(), nullptr);
  RefPtr<Texture> own = texture(picture, "checker");
  // Filled once, texel for texel, so the checker itself serves as the reference for the target's
  // cases.
  RefPtr<RenderTarget> target(RenderTarget::create(kPicture, kPicture));
  target->begin();
  quad(0, 0, kPicture, kPicture, own.get());
  target->end();

  for (const SamplingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture* t = c.source == Source::kOwn    ? own.get()
                 : c.source == Source::kPage ? paged
                                             : target->texture();
    // v = 0 is the top row while y grows upwards, so an unmirrored quad has v = 1 at its bottom
    // corners.
    const float u0 = c.mirror_x ? 1 : 0, v0 = c.mirror_y ? 0 : 1;
    const float u1 = 1 - u0, v1 = 1 - v0;
    // Order: bottom left, bottom right, top left, top right. The expected u and v below rely on
    // it, taking corners 1 and 2 as the ends of the two sides that start at corner 0.
    Vertex corners[4] = {{c.x, c.y, u0, v0, {}},
                         {c.x + c.w, c.y, u1, v0, {}},
                         {c.x, c.y + c.h, u0, v1, {}},
                         {c.x + c.w, c.y + c.h, u1, v1, {}}};
    if (c.turned_quarter) {
      // The picture's left edge along the quad's bottom: u with y, v with x.
      corners[0].u = 0, corners[0].v = 0, corners[1].u = 0, corners[1].v = 1;
      corners[2].u = 1, corners[2].v = 0, corners[3].u = 1, corners[3].v = 1;
    }
    context()->resize(c.pixels_w, c.pixels_h);
    renderer_->beginFrame(c.pixels_w, c.pixels_h, Size(c.design_w, c.design_h));
    renderer_->clear(0, 0, 0, 1);
    renderer_->drawQuad(corners, t, blend::NORMAL);
    renderer_->endFrame();
    EXPECT_EQ(minFilterOf(renderer_->textureOf(t)), c.nearest ? GL_NEAREST : GL_LINEAR);

    const Image screen = context()->readScreen();
    const float sx = static_cast<float>(c.pixels_w) / c.design_w;
    const float sy = static_cast<float>(c.pixels_h) / c.design_h;
    int compared = 0;
    for (int py = 0; py < c.pixels_h; ++py)
      for (int px = 0; px < c.pixels_w; ++px) {
        // Where the pixel centre lies in the quad, 0..1 along its bottom and its side.
        const float s = ((static_cast<float>(px) + 0.5f) / sx - c.x) / c.w;
        // For 8, 32 and one pixel per unit, pixel 8 gives (8.5 - 8) / 32 = 1/64, the centre of the
        // first texel. That is more than kEdge, so the quad's outermost pixels are compared as
        // well.
        const float r = ((static_cast<float>(py) + 0.5f) / sy - c.y) / c.h;
        const Vertex& a = corners[0];
        const float u = a.u + s * (corners[1].u - a.u) + r * (corners[2].u - a.u);
        const float v = a.v + s * (corners[1].v - a.v) + r * (corners[2].v - a.v);
        constexpr float kEdge = 0.01f;  // centres on an edge go either way
        const bool inside = s > kEdge && s < 1 - kEdge && r > kEdge && r < 1 - kEdge;
        const bool outside = s < -kEdge || s > 1 + kEdge || r < -kEdge || r > 1 + kEdge;
        if (!inside && !outside) continue;
        // py counts from the bottom and image rows from the top, hence the flip. Outside the quad
        // the black clear must remain.
        expectPixel(screen, px, c.pixels_h - 1 - py,
                    inside ? bilinear(picture, u, v) : Rgba{0, 0, 0, 255}, 2);
        ++compared;
        // One wrong pixel is enough; going on could report thousands. A failed filter check ends
        // the test here too.
        if (::testing::Test::HasFailure()) return;
      }
    // Guards against a case passing because nearly all its pixels were skipped as edges.
    EXPECT_GT(compared, c.pixels_w * c.pixels_h / 2);
  }
  // The context outlives this test, and the next one reads the screen as 64 x 64 without resizing
  // it.
  context()->resize(64, 64);
  TextureCache::instance().removeAllTextures();
  std::filesystem::remove_all(dir);
}

// A clear waits; an opaque untinted quad over the whole target before anything else is drawn
// there makes it useless, and it is never sent. Anything else sends it first.
TEST_F(GlRendererFillTest, AClearIsDroppedOnlyWhenAnOpaqueQuadCoversItsTarget) {
  RefPtr<Texture> blue = texture(solid(2, 2, {0, 0, 255, 255}), "blue");
  RefPtr<Texture> glass = texture(solid(2, 2, {0, 0, 255, 128}), "glass");
  // As large as the screen, so the same quad covers either.
  RefPtr<RenderTarget> target(RenderTarget::create(64, 64));
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
  struct Case {
    const char* name;
    bool into_target;  // else the screen
    std::function<void()> draw;
    int clears, draw_calls;
    Rgba corner, centre;  // pixels (0, 0) and (32, 32), upright
  };
  // Blended values follow from the red clear: glass has alpha 128/255, which leaves 255 * 127/255
  // = 127 of red and adds 128 of blue. A tint alpha of 254 leaves 1 of red.
  const Case cases[] = {
      {"covered",
       false,
       [&] { quad(0, 0, 64, 64, blue.get()); },
       0,
       1,
       {0, 0, 255, 255},
       {0, 0, 255, 255}},
      {"covered after other quads",
       false,
       [&] {
         // Hidden by the next quad, so it must cost no draw call and must not force the clear out.
         quad(30, 30, 4, 4, glass.get());
         quad(-2, -2, 70, 70, blue.get());
       },
       0,
       1,
       {0, 0, 255, 255},
       {0, 0, 255, 255}},
      {"one pixel short",
       false,
       [&] { quad(1, 0, 63, 64, blue.get()); },
       1,
       1,
       red,
       {0, 0, 255, 255}},
      {"covered by a picture with alpha",
       false,
       [&] { quad(0, 0, 64, 64, glass.get()); },
       1,
       1,
       {127, 0, 128, 255},
       {127, 0, 128, 255}},
      {"covered by a tinted picture",
       false,
       [&] {
         // The picture is opaque, but the tint's alpha lets a trace of the clear through, so the
         // clear is needed.
         quad(0, 0, 64, 64, blue.get(), blend::NORMAL, {255, 255, 255, 254});
       },
       1,
       1,
       {1, 0, 254, 255},
       {1, 0, 254, 255}},
      {"covered with alpha writes only", false,
       [&] {
         // The quad covers everything but writes no colour, so the red has to come from the clear.
         // The mask is reset before the frame ends, as later cases use the same renderer.
         renderer_->setColorMask(ColorMask{false, false, false, true});
         quad(0, 0, 64, 64, blue.get());
         renderer_->setColorMask(ColorMask{});
       },
       1, 1, red, red},
      {"nothing drawn", false, [] {}, 1, 0, red, red},
      {"a target covered",
       true,
       [&] { quad(0, 0, 64, 64, blue.get()); },
       0,
       1,
       {0, 0, 255, 255},
       {0, 0, 255, 255}},
      {"drawn, then cleared", false,
       [&] {
         quad(0, 0, 64, 64, glass.get());
         // Wipes out the quad before it, which is then never drawn: one clear, no draw calls.
         renderer_->clear(1, 0, 0, 1);
       },
       1, 0, red, red},
      {"a target partly drawn",
       true,
       [&] { quad(16, 16, 32, 32, blue.get()); },
       1,
       1,
       red,
       {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer_->beginFrame(64, 64, Size(64, 64));
    if (c.into_target) {
      target->clear(1, 0, 0, 1);
      target->begin();
      c.draw();
      target->end();
    } else {
      renderer_->clear(1, 0, 0, 1);
      c.draw();
    }
    renderer_->endFrame();
    // The counts are taken before the pixels are read, since reading can itself send a waiting
    // clear.
    EXPECT_EQ(renderer_->clearsThisFrame(), c.clears);
    EXPECT_EQ(renderer_->drawCallsLastFrame(), c.draw_calls);
    const Image image = c.into_target ? target->readPixels() : context()->readScreen();
    expectPixel(image, 0, 0, c.corner, 1);
    expectPixel(image, 32, 32, c.centre, 1);
  }

  // A clear still waiting goes out before its target's picture is sampled or its pixels read.
  renderer_->beginFrame(64, 64, Size(64, 64));
  target->clear(0, 1, 0, 1);
  quad(0, 0, 64, 64, target->texture());
  renderer_->endFrame();
  EXPECT_EQ(renderer_->clearsThisFrame(), 1);
  EXPECT_EQ(renderer_->drawCallsLastFrame(), 1);
  expectPixel(context()->readScreen(), 32, 32, green);
  // Outside a frame. The target was green until now, so a clear left waiting would show as green
  // here.
  target->clear(1, 0, 0, 1);
  expectPixel(target->readPixels(), 32, 32, red);
}

}  // namespace
}  // namespace engine::test
