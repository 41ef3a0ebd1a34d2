// A fixed workload that other 2D renderers are measured with: a 768 x 1024 surface, an opaque
// full-screen background, then N moving, scaled and rotated 128 x 128 discs with alpha.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {

constexpr int kWidth = 768, kHeight = 1024, kSpriteSize = 128;
constexpr int kWarmupFrames = 30, kMeasuredFrames = 300;

using Clock = std::chrono::steady_clock;

Image background() {
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / kWidth), p[1] = static_cast<uint8_t>(y * 255 / kHeight);
      p[2] = 160, p[3] = 255;
    }
  return image;
}

// A filled disc with a dark outline and a soft one-pixel edge.
Image disc(uint8_t r, uint8_t g, uint8_t b) {
  Image image(kSpriteSize, kSpriteSize);
  const float c = kSpriteSize / 2.f, radius = c - 2, outline = 6;
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      const float alpha = std::clamp(radius - d + 0.5f, 0.f, 1.f);
      const bool edge = d > radius - outline;
      uint8_t* p = image.pixel(x, y);
      p[0] = edge ? 30 : r, p[1] = edge ? 30 : g, p[2] = edge ? 30 : b;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return image;
}

struct Sprite {
  float x, y, vx, vy, scale, rotation, spin;
  int picture;
};

struct Stats {
  double median, p90;
};
Stats stats(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10]};
}

class Workload {
 public:
  Workload(int sprites, int pictures) {
    context_ = EglContext::create(kWidth, kHeight);
    if (!context_) return;
    renderer_ = std::make_unique<GlRenderer>();
    renderer_->setScreenFramebuffer(context_->screenFramebuffer());
    Renderer::setCurrent(renderer_.get());
    background_ = Texture::createFromImage(background(), "background");
    const uint8_t colours[4][3] = {{230, 60, 50}, {60, 180, 80}, {250, 200, 40}, {70, 110, 230}};
    for (int i = 0; i < pictures; ++i)
      discs_.emplace_back(
          Texture::createFromImage(disc(colours[i][0], colours[i][1], colours[i][2]), "disc"));
    for (int i = 0; i < sprites; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(sprites);
      sprites_.push_back({std::fmod(i * 97.f, float{kWidth}), std::fmod(i * 61.f, float{kHeight}),
                          std::cos(i * 1.7f) * 3, std::sin(i * 1.3f) * 3, 0.5f + k, i * 7.f,
                          1 + (i % 5) * 0.5f, i % pictures});
    }
  }
  ~Workload() {
    background_.reset();
    discs_.clear();
    AutoreleasePool::instance().drain();
    renderer_.reset();
  }
  bool ready() const { return renderer_ != nullptr; }

  // Draws one frame; returns the submission time (first quad to last draw call issued).
  double frame() {
    step();
    renderer_->beginFrame(kWidth, kHeight, Size(kWidth, kHeight));
    const auto t0 = Clock::now();
    quad(Rect(0, 0, kWidth, kHeight), AffineTransform::identity(), background_.get(),
         BlendFunc{blend::ONE, blend::ZERO});
    for (const Sprite& s : sprites_) {
      const AffineTransform t =
          AffineTransform::translation(s.x, s.y) * AffineTransform::rotationCW(s.rotation) *
          AffineTransform::scaling(s.scale, s.scale) *
          AffineTransform::translation(-kSpriteSize / 2.f, -kSpriteSize / 2.f);
      quad(Rect(0, 0, kSpriteSize, kSpriteSize), t, discs_[s.picture].get(), blend::NORMAL);
    }
    renderer_->endFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  int drawCalls() const { return renderer_->drawCallsLastFrame(); }

 private:
  void step() {
    for (Sprite& s : sprites_) {
      s.x += s.vx, s.y += s.vy, s.rotation += s.spin;
      if (s.x < 0 || s.x > kWidth) s.vx = -s.vx;
      if (s.y < 0 || s.y > kHeight) s.vy = -s.vy;
    }
  }
  void quad(const Rect& r, const AffineTransform& t, Texture* tex, BlendFunc b) {
    const Vec2 bl = t.apply(Vec2(r.minX(), r.minY())), br = t.apply(Vec2(r.maxX(), r.minY()));
    const Vec2 tl = t.apply(Vec2(r.minX(), r.maxY())), tr = t.apply(Vec2(r.maxX(), r.maxY()));
    const Vertex v[4] = {{bl.x, bl.y, 0, 1, {}},
                         {br.x, br.y, 1, 1, {}},
                         {tl.x, tl.y, 0, 0, {}},
                         {tr.x, tr.y, 1, 0, {}}};
    renderer_->drawQuad(v, tex, b);
  }

  std::unique_ptr<EglContext> context_;
  std::unique_ptr<GlRenderer> renderer_;
  RefPtr<Texture> background_;
  std::vector<RefPtr<Texture>> discs_;
  std::vector<Sprite> sprites_;
};

// Args: sprite count, pictures (1 = "same", 4 = "alt4").
void BM_SpriteFrame(benchmark::State& state) {
  Workload w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!w.ready()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kWarmupFrames; ++i) {
      w.frame();
      glFinish();
    }
    std::vector<double> submit, frame;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      const auto t0 = Clock::now();
      submit.push_back(w.frame());
      glFinish();
      frame.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const Stats s = stats(submit), f = stats(frame);
    state.counters["submit_med_ms"] = s.median;
    state.counters["submit_p90_ms"] = s.p90;
    state.counters["frame_med_ms"] = f.median;
    state.counters["frame_p90_ms"] = f.p90;
    state.counters["draw_calls"] = w.drawCalls();
  }
}
BENCHMARK(BM_SpriteFrame)
    ->ArgNames({"sprites", "pictures"})
    ->Args({50, 1})
    ->Args({500, 1})
    ->Args({50, 4})
    ->Args({500, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The snapshot path: a full-screen picture into a target, read back and written as PNG.
void BM_SnapshotToPng(benchmark::State& state) {
  Workload w(0, 1);
  if (!w.ready()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  RefPtr<Texture> picture(Texture::createFromImage(background(), "snapshot"));
  RefPtr<RenderTarget> target(RenderTarget::create(kWidth, kHeight));
  const auto path = std::filesystem::temp_directory_path() / "orvane_bench_snapshot.png";
  Renderer* r = Renderer::current();
  const Vertex v[4] = {
      {0, 0, 0, 1, {}}, {kWidth, 0, 1, 1, {}}, {0, kHeight, 0, 0, {}}, {kWidth, kHeight, 1, 0, {}}};
  for (auto _ : state) {
    target->begin();
    r->drawQuad(v, picture.get(), blend::NORMAL);
    target->end();
    benchmark::DoNotOptimize(target->saveToPng(path.string()));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SnapshotToPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
