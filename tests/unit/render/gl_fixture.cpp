/*
 * Gives the GL tests one shared 64x64 context and a renderer of their own, and computes in plain
 * C++ the pixels that GL should give. The context is made once and outlives each test, while SetUp
 * makes it current, starts collecting log lines and installs a new renderer that TearDown takes
 * away again. Because the context is shared, a test that resizes it has to set 64x64 back.
 */
#include "tests/unit/render/gl_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"

namespace engine::test {

namespace {
std::unique_ptr<EglContext>& sharedContext() {
  static std::unique_ptr<EglContext> ctx;
  return ctx;
}
}  // namespace

void GlTest::SetUpTestSuite() {
  // A failed creation leaves the pointer null, so the next suite tries again and each test's SetUp
  // reports the failure.
  if (!sharedContext()) sharedContext() = EglContext::create(64, 64);
}

EglContext* GlTest::context() { return sharedContext().get(); }

void GlTest::SetUp() {
  ASSERT_NE(context(), nullptr) << "no surfaceless GLES 2 context on this machine";
  context()->makeCurrent();
  setPlatformLogEnabled(false);
  setTraceSink([this](const std::string& channel, const std::string& text) {
    // Only the "log" channel is kept, so a test that checks the size of log_ is not upset by other
    // trace lines.
    if (channel == "log") log_.push_back(text);
  });
  renderer_ = std::make_unique<GlRenderer>();
  renderer_->setScreenFramebuffer(context()->screenFramebuffer());
  Renderer::setCurrent(renderer_.get());
}

void GlTest::TearDown() {
  // Drained while the renderer still exists, so that autoreleased objects a test left behind do
  // not outlive it.
  AutoreleasePool::instance().drain();
  renderer_.reset();
  // The sink holds `this`, so it must be gone before the fixture is destroyed.
  setTraceSink(nullptr);
  setPlatformLogEnabled(true);
}

Image GlTest::solid(int w, int h, Rgba c) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
    }
  return image;
}

RefPtr<Texture> GlTest::texture(Image image, const std::string& name) {
  return RefPtr<Texture>(Texture::createFromImage(std::move(image), name));
}

void GlTest::quad(float x, float y, float w, float h, Texture* t, BlendFunc b, Color4B color) {
  // Corners go bottom left, bottom right, top left, top right; y grows upwards while v = 0 is the
  // top row, hence v = 1 at the bottom.
  const Vertex v[4] = {{x, y, 0, 1, color},
                       {x + w, y, 1, 1, color},
                       {x, y + h, 0, 0, color},
                       {x + w, y + h, 1, 0, color}};
  renderer_->drawQuad(v, t, b);
}

int GlTest::logged(const std::string& text) const {
  int n = 0;
  for (const std::string& line : log_) n += line.find(text) != std::string::npos;
  return n;
}

void sampleLinear(const Image& image, float u, float v, float out[4]) {
  // Texel centres lie at half units: u = 0.5 in a picture 32 wide gives tx = 15.5, an equal mix of
  // texels 15 and 16.
  const float tx = u * static_cast<float>(image.width()) - 0.5f;
  const float ty = v * static_cast<float>(image.height()) - 0.5f;
  // floor, not a bare cast: u = 0 gives -0.5, which must become -1 (then clamped to texel 0) and
  // not 0.
  const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
  const float fx = tx - static_cast<float>(x0), fy = ty - static_cast<float>(y0);
  for (int c = 0; c < 4; ++c) out[c] = 0;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const uint8_t* p = image.pixel(std::clamp(x0 + dx, 0, image.width() - 1),
                                     std::clamp(y0 + dy, 0, image.height() - 1));
      const float weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      for (int c = 0; c < 4; ++c) out[c] += weight * p[c];
    }
}

void expectPixel(const Image& image, int x, int y, Rgba c, int tolerance) {
  ASSERT_TRUE(x >= 0 && y >= 0 && x < image.width() && y < image.height());
  const uint8_t* p = image.pixel(x, y);
  const int got[4] = {p[0], p[1], p[2], p[3]};
  const int want[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(got[i], want[i], tolerance) << "channel "
                                            << "rgba"[i] << " of pixel (" << x << ", " << y << ")";
}

}  // namespace engine::test
