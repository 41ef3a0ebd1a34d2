// Step 4's two costly moments on the real GL path (EGL, surfaceless) at 768 x 1024: the done
// press (the scene drawn into the edible picture, read back, written as PNG, made into the
// saved picture, then drawn into the picture once more) and a bite (a move, then a touch down that
// stamps the mark into the picture). Allocations are counted with a replaced operator new. Each
// workload checks that it did what it claims, so a fast figure cannot come from a scene that
// quietly stopped working.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "engine/assets/file_system.h"
#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/harness/harness.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/touch.h"
#include "globals/globals.h"
#include "scenes/burgerscene4.h"

namespace {
long g_allocations = 0;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Vec2;

// The game through the harness with a drawing context, as the headless program runs it; the
// trace is not collected (a device has none), so only the game's own work is measured.
class Game {
 public:
  Game() : harness_(app::hooks(), options()) {
    harness_.start();
    harness_.frames(1);
    engine::setTraceSink(nullptr);
    engine::setPlatformLogEnabled(false);
  }
  bool drawing() const { return harness_.drawing(); }

  // A new step-4 scene with a burger of eight layers under a bun top, decorated.
  burgerscene4* burger() {
    engine::Director::instance().replaceScene(burgerscene4::scene());
    harness_.frames(1);
    auto* scene =
        dynamic_cast<burgerscene4*>(engine::Director::instance().getRunningScene()->mainLayer());
    if (!scene) return nullptr;
    temp = 1;
    for (auto lay :
         {&burgerscene4::tikki, &burgerscene4::cheese, &burgerscene4::leaf, &burgerscene4::tomato,
          &burgerscene4::onion, &burgerscene4::tikki, &burgerscene4::kakdi, &burgerscene4::chicken})
      (scene->*lay)();
    scene->burger();
    engine::Node* bun = display_burgeritems->getChildByTag(0)->getChildren().front();
    scene->change_burger(bun);
    scene->change_bg();
    scene->change_bg();
    return scene;
  }
  void frames(int n) { harness_.frames(n); }

 private:
  static engine::platform::HarnessOptions options() {
    engine::platform::HarnessOptions o;
    o.gl = true;
    o.data = (std::filesystem::temp_directory_path() / "orvane_bench_burgerscene4").string();
    std::filesystem::create_directories(o.data);
    return o;
  }
  engine::platform::Harness harness_;
};

// A finger of the platform at design point p.
engine::RefPtr<engine::Touch> finger(Vec2 p) {
  return engine::RefPtr<engine::Touch>(
      new engine::Touch(0, engine::View::instance().convertToUI(p), p));
}

void BM_DonePress(benchmark::State& state) {
  Game game;
  if (!game.drawing()) {
    state.SkipWithError("no drawing context");
    return;
  }
  const std::string saved = engine::FileSystem::instance().writablePath() + "screenshot.png";
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    burgerscene4* scene = game.burger();
    std::filesystem::remove(saved);
    glFinish();
    const long before = g_allocations;
    state.ResumeTiming();
    scene->done();
    glFinish();
    state.PauseTiming();
    allocations += g_allocations - before;
    if (!std::filesystem::exists(saved) || img.width() != 768 || img.height() != 1024) {
      state.SkipWithError("the picture was not saved");
      return;
    }
    game.frames(1);  // the old scene goes with the next one
    state.ResumeTiming();
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DonePress)->Unit(benchmark::kMillisecond)->Iterations(20);

// A bite with the sound off; `finish` waits for the GPU too (the software rasteriser draws
// when the commands are flushed).
void BM_Bite(benchmark::State& state) {
  const bool finish = state.range(0) != 0;
  Game game;
  burgerscene4* scene = game.drawing() ? game.burger() : nullptr;
  if (!scene) {
    state.SkipWithError("no drawing context");
    return;
  }
  music = 0;
  scene->done();
  game.frames(1);
  const engine::RefPtr<engine::Touch> move = finger({370, 420});
  const engine::RefPtr<engine::Touch> down = finger({600, 60});
  const std::vector<engine::Touch*> moved = {move.get()}, began = {down.get()};
  scene->onTouchesMoved(moved);  // the first of each kind warms the renderer's buffers
  scene->onTouchesBegan(began);
  glFinish();
  const long before = g_allocations;
  for (auto _ : state) {
    scene->onTouchesMoved(moved);
    scene->onTouchesBegan(began);
    if (finish) glFinish();
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(g_allocations - before),
                                                     benchmark::Counter::kAvgIterations);
  music = 1;
  const engine::Image picture = rendertex->newImage();
  if (picture.empty() || picture.pixel(370, 1023 - 420)[3] != 0)
    state.SkipWithError("the bite left the picture whole");
}
BENCHMARK(BM_Bite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
