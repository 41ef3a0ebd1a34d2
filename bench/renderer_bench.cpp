// The fixed workload of bench/sprite_workload.h drawn by Orvane's renderer (the peers' figures
// come from renderer_peers_bench), the same workload planned by the frame planner alone (no
// GL: what the renderer's own code costs a frame), and the snapshot path.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/sprite_workload.h"
#include "engine/assets/alpha_cover.h"
#include "engine/assets/file_system.h"
#include "engine/assets/texture.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/frame_planner.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {

using bench::kHeight, bench::kSpriteSize, bench::kWidth;

// The corners of the rectangle `r` placed by `t`, sampling the whole picture, in the order of
// Renderer::drawQuad.
void corners(const Rect& r, const AffineTransform& t, Vertex v[4]) {
  const Vec2 bl = t.apply(Vec2(r.minX(), r.minY())), br = t.apply(Vec2(r.maxX(), r.minY()));
  const Vec2 tl = t.apply(Vec2(r.minX(), r.maxY())), tr = t.apply(Vec2(r.maxX(), r.maxY()));
  v[0] = {bl.x, bl.y, 0, 1, {}};
  v[1] = {br.x, br.y, 1, 1, {}};
  v[2] = {tl.x, tl.y, 0, 0, {}};
  v[3] = {tr.x, tr.y, 1, 0, {}};
}

// The pictures are files loaded through the texture cache, as the game loads its own, so
// they are packed into an atlas page like the game's.
class Workload {
 public:
  // When no context can be made the constructor stops here, leaving renderer_ null and dir_ empty.
  // ready() and the destructor rely on that, so a caller has to ask ready() before frame().
  Workload(int sprites, int pictures) : movers_(bench::movers(sprites, pictures)) {
    context_ = EglContext::create(kWidth, kHeight);
    if (!context_) return;
    renderer_ = std::make_unique<GlRenderer>();
    renderer_->setScreenFramebuffer(context_->screenFramebuffer());
    // BM_SnapshotToPng gets its renderer through Renderer::current(), so it has to be set here.
    Renderer::setCurrent(renderer_.get());
    dir_ = std::filesystem::temp_directory_path() / "orvane_renderer_bench";
    std::filesystem::create_directories(dir_);
    // The pictures are asked for by bare file name below, so the root must point at dir_ first,
    // and each file must be written before addImage.
    FileSystem::setAssetRoot(dir_.string());
    bench::background().savePng((dir_ / "background.png").string(), false);
    background_ = TextureCache::instance().addImage("background.png");
    for (int i = 0; i < pictures; ++i) {
      const std::string name = "disc" + std::to_string(i) + ".png";
      bench::disc(i).savePng((dir_ / name).string(), true);
      discs_.emplace_back(TextureCache::instance().addImage(name));
    }
  }
  // Textures go first, while the renderer and the context still exist; context_ is a member, so it
  // outlives this body.
  ~Workload() {
    background_.reset();
    discs_.clear();
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
    renderer_.reset();
    Renderer::setCurrent(nullptr);
    // After an early return from the constructor dir_ is empty and there is nothing to remove.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool ready() const { return renderer_ != nullptr; }

  // Draws one frame; returns the submission time (from the clear to the last GL call issued).
  double frame() {
    bench::step(movers_);
    const auto t0 = bench::Clock::now();
    renderer_->beginFrame(kWidth, kHeight, Size(kWidth, kHeight));
    renderer_->clear(0, 0, 0, 1);
    quad(Rect(0, 0, kWidth, kHeight), AffineTransform::identity(), background_.get());
    for (const bench::Mover& s : movers_) {
      const AffineTransform t =
          AffineTransform::translation(s.x, s.y) * AffineTransform::rotationCW(s.rotation) *
          AffineTransform::scaling(s.scale, s.scale) *
          AffineTransform::translation(-kSpriteSize / 2.f, -kSpriteSize / 2.f);
      quad(Rect(0, 0, kSpriteSize, kSpriteSize), t, discs_[s.picture].get());
    }
    renderer_->endFrame();
    return std::chrono::duration<double, std::milli>(bench::Clock::now() - t0).count();
  }
  int drawCalls() const { return renderer_->drawCallsLastFrame(); }
  GlRenderer& renderer() { return *renderer_; }

  // The background and the sprites where they stand, under a translucent flat box over the
  // bottom `share` of the frame whose colour changes every frame: what changes is the box.
  double frameWithChangingBox(float share, int n) {
    const auto t0 = bench::Clock::now();
    renderer_->setScreenAge(1);
    renderer_->beginFrame(kWidth, kHeight, Size(kWidth, kHeight));
    renderer_->clear(0, 0, 0, 1);
    quad(Rect(0, 0, kWidth, kHeight), AffineTransform::identity(), background_.get());
    for (const bench::Mover& s : movers_) {
      const AffineTransform t =
          AffineTransform::translation(s.x - kSpriteSize / 2.f, s.y - kSpriteSize / 2.f);
      quad(Rect(0, 0, kSpriteSize, kSpriteSize), t, discs_[s.picture].get());
    }
    const float top = share * kHeight;
    const Color4B tint{static_cast<uint8_t>(n % 2 ? 200 : 100), 80, 40, 128};
    const Vertex v[4] = {{0, 0, 0, 1, tint},
                         {float{kWidth}, 0, 1, 1, tint},
                         {0, top, 0, 0, tint},
                         {float{kWidth}, top, 1, 0, tint}};
    renderer_->drawQuad(v, nullptr, blend::NORMAL, this);
    renderer_->endFrame();
    return std::chrono::duration<double, std::milli>(bench::Clock::now() - t0).count();
  }

 private:
  void quad(const Rect& r, const AffineTransform& t, Texture* tex) {
    Vertex v[4];
    corners(r, t, v);
    renderer_->drawQuad(v, tex, blend::NORMAL);
  }

  std::vector<bench::Mover> movers_;
  std::filesystem::path dir_;
  // Declared before the renderer and the textures, because members are destroyed in reverse order
  // and those need the context.
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<GlRenderer> renderer_;
  RefPtr<Texture> background_;
  std::vector<RefPtr<Texture>> discs_;
};

// Args: the workload's cases (bench::cases).
void BM_SpriteFrame(benchmark::State& state) {
  Workload w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!w.ready()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  for (auto _ : state) {
    const auto [s, f] = bench::measure([&] { return w.frame(); }, [] { glFinish(); });
    state.counters["submit_med_ms"] = s.median;
    state.counters["submit_p90_ms"] = s.p90;
    state.counters["frame_med_ms"] = f.median;
    state.counters["frame_p90_ms"] = f.p90;
    state.counters["draw_calls"] = w.drawCalls();
  }
}
BENCHMARK(BM_SpriteFrame)->Apply(bench::cases)->Iterations(1)->Unit(benchmark::kMillisecond);

// Where drawing a changed frame whole pays: 50 sprites still over the background under a
// box whose colour changes every frame, covering `share` percent of the frame, the frame
// drawn only where it changed (1) or whole (0).
void BM_DamagedShare(benchmark::State& state) {
  Workload w(50, 4);
  if (!w.ready()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  const float share = static_cast<float>(state.range(0)) / 100;
  w.renderer().setPartialRedraws(state.range(1) == 1);
  w.renderer().setWholeShare(2);  // the share alone never draws whole here
  int n = 0;
  for (int i = 0; i < 3; ++i) w.frameWithChangingBox(share, n++);
  glFinish();
  for (auto _ : state) {
    w.frameWithChangingBox(share, n++);
    glFinish();
  }
  state.counters["draw_calls"] = w.drawCalls();
  state.counters["kpixels"] = w.renderer().pixelsLastFrame() / 1e3;
}
BENCHMARK(BM_DamagedShare)
    ->ArgNames({"share", "changed_only"})
    ->ArgsProduct({{10, 30, 50, 70, 90, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);

// The workload's frames planned without GL, its pictures in one atlas page as the texture
// cache packs them: the planner's time per frame, with its draw calls and quads. Args as
// BM_SpriteFrame's.
void BM_PlanSpriteFrame(benchmark::State& state) {
  constexpr float kPage = 4096;
  std::vector<bench::Mover> movers =
      bench::movers(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const AlphaCover background_cover(bench::background());
  std::vector<AlphaCover> disc_covers;
  for (int i = 0; i < 4; ++i) disc_covers.emplace_back(bench::disc(i));
  auto inPage = [&](float x, float w, float h, const AlphaCover* cover) {
    QuadSource s;
    s.image = 1;
    s.u0 = x / kPage, s.v0 = 2 / kPage, s.du = w / kPage, s.dv = h / kPage;
    s.texels_wide = s.texels_high = kPage;
    s.cover = cover;
    s.width = static_cast<int>(w), s.height = static_cast<int>(h);
    return s;
  };
  const QuadSource background = inPage(2, kWidth, kHeight, &background_cover);
  std::vector<QuadSource> discs;
  for (int i = 0; i < 4; ++i)
    discs.push_back(inPage(780.f + static_cast<float>(i * 132), kSpriteSize, kSpriteSize,
                           &disc_covers[static_cast<size_t>(i)]));
  FramePlanner planner;
  auto quad = [&](const Rect& r, const AffineTransform& t, const QuadSource& source) {
    Vertex v[4];
    corners(r, t, v);
    if (planner.admits(v, blend::NORMAL)) planner.queue(v, source, blend::NORMAL);
  };
  for (auto _ : state) {
    bench::step(movers);
    planner.beginFrame();
    planner.pushTarget({1, kWidth, kHeight, Size(kWidth, kHeight), 0});
    planner.clear(0, 0, 0, 1);
    quad(Rect(0, 0, kWidth, kHeight), AffineTransform::identity(), background);
    for (const bench::Mover& s : movers) {
      const AffineTransform t =
          AffineTransform::translation(s.x, s.y) * AffineTransform::rotationCW(s.rotation) *
          AffineTransform::scaling(s.scale, s.scale) *
          AffineTransform::translation(-kSpriteSize / 2.f, -kSpriteSize / 2.f);
      quad(Rect(0, 0, kSpriteSize, kSpriteSize), t, discs[static_cast<size_t>(s.picture)]);
    }
    planner.endFrame();
    benchmark::DoNotOptimize(planner.plan().steps.data());
    planner.plan().clear();
  }
  state.counters["draw_calls"] = planner.drawCallsLastFrame();
  state.counters["quads"] = planner.quadsLastFrame();
}
BENCHMARK(BM_PlanSpriteFrame)->Apply(bench::cases)->Unit(benchmark::kMicrosecond);

// The snapshot path: a full-screen picture into a target, read back and written as PNG.
void BM_SnapshotToPng(benchmark::State& state) {
  // No sprites are wanted, only the context and the current renderer.
  Workload w(0, 1);
  if (!w.ready()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  // Declared after w, so the picture and the target are released before w tears down the renderer
  // and the context.
  RefPtr<Texture> picture(Texture::createFromImage(bench::background(), "snapshot"));
  RefPtr<RenderTarget> target(RenderTarget::create(kWidth, kHeight));
  const auto path = std::filesystem::temp_directory_path() / "orvane_bench_snapshot.png";
  Renderer* r = Renderer::current();
  const Vertex v[4] = {
      {0, 0, 0, 1, {}}, {kWidth, 0, 1, 1, {}}, {0, kHeight, 0, 0, {}}, {kWidth, kHeight, 1, 0, {}}};
  for (auto _ : state) {
    target->begin();
    r->drawQuad(v, picture.get(), blend::NORMAL);
    target->end();
    // Reading back and encoding are inside the timed loop; each iteration writes over the same
    // file.
    benchmark::DoNotOptimize(target->saveToPng(path.string()));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SnapshotToPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
