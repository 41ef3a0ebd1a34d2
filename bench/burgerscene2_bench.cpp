// Step 2 while its mixer runs: the head and the mixture turning, the arrow bouncing at the
// switch and the text asked for every 1.5 s. One figure is the engine's cost per frame without
// drawing (actions, updates, timers, and a touch gesture dispatched to the layer), the other
// the frame drawn through the GL renderer, with its draw calls. Each checks that the mixer
// still runs when it is done, so a fast figure cannot come from a scene that stopped.
#include <benchmark/benchmark.h>

#include <string>

#include "app/app_hooks.h"
#include "bench/game_bench.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "scenes/burgerscene2.h"
#include "tests/support/test_harness.h"

namespace {

using Harness = TestHarness;

struct Pour {
  float start_x, start_y, pour_x, pour_y, seconds;
};

// The five ingredients: dragged from their start place, tapped at their pour position.
constexpr Pour kPours[] = {{155, 163, 320, 300, 2.6f},
                           {155, 163, 330, 300, 1.35f},
                           {155, 163, 320, 325, 2.85f},
                           {155, 163, 345, 325, 1.6f},
                           {160, 163, 345, 325, 1.6f}};
constexpr float kMixerHead[2] = {570, 330}, kSwitch[2] = {685, 180};
constexpr float kEmptySpot[2] = {80, 600};

// Step 2 played up to its running mixer, the switch ready to turn it off.
class MixingStage {
 public:
  explicit MixingStage(bool draw) : h_(app::hooks(), gameBenchOptions(draw)) {
    h_.start();
    h_.frames(1);
    engine::Director::instance().replaceScene(burgerscene2::scene());
    h_.frames(1);
    for (const Pour& p : kPours) {
      h_.drag(p.start_x, p.start_y, p.pour_x, p.pour_y);
      h_.frames(1);
      h_.tap(p.pour_x, p.pour_y);
      h_.wait(p.seconds);
    }
    h_.tap(kMixerHead[0], kMixerHead[1]);
    h_.frames(1);
    h_.tap(kSwitch[0], kSwitch[1]);
    h_.wait(1.6);
  }
  Harness& harness() { return h_; }
  // Why the mixer is not running as it should, or "".
  std::string fault() const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    engine::Node* layer = s ? s->mainLayer() : nullptr;
    if (!layer || layer->typeName() != "burgerscene2") return "step 2 is not running";
    for (const char* turning : {"mixer_head", "food_mixture"}) {
      engine::Node* n = layer->getChildByName(turning);
      if (!n || n->getNumberOfRunningActions() != 1) return std::string(turning) + " stands still";
    }
    if (!h_.has("log: touch here")) return "no touch reached the layer";
    return "";
  }

 private:
  Harness h_;
};

// One iteration is one frame: a touch down, move and up on an empty spot of the layer (each
// tested against the five items and the mixer head), then a frame step without drawing.
void BM_MixingFrame(benchmark::State& state) {
  MixingStage stage(false);
  Harness& h = stage.harness();
  if (const std::string f = stage.fault(); !f.empty()) {
    state.SkipWithError(f.c_str());
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    h.down(kEmptySpot[0], kEmptySpot[1]);
    h.move(kEmptySpot[0] + 2, kEmptySpot[1] + 2);
    h.up(kEmptySpot[0] + 2, kEmptySpot[1] + 2);
    h.frames(1);
    // The test ring of trace lines stays short, so its upkeep is no part of the figure.
    if (++frames % 256 == 0) h.clearLines();
  }
  h.tap(kEmptySpot[0], kEmptySpot[1]);
  if (const std::string f = stage.fault(); !f.empty()) state.SkipWithError(f.c_str());
  state.counters["actions"] = engine::Director::instance().actionManager().totalRunningActions();
  state.SetItemsProcessed(state.iterations());  // items = frames
}
BENCHMARK(BM_MixingFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One iteration is one frame stepped and drawn through the GL renderer (Mesa's software
// rasteriser here, so the time says more about the machine than about the game).
void BM_MixingDrawnFrame(benchmark::State& state) {
  MixingStage stage(true);
  Harness& h = stage.harness();
  if (!h.drawing()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  if (const std::string f = stage.fault(); !f.empty()) {
    state.SkipWithError(f.c_str());
    return;
  }
  for (auto _ : state) h.frames(1);
  if (const std::string f = stage.fault(); !f.empty()) state.SkipWithError(f.c_str());
  state.counters["draw_calls"] = engine::Renderer::current()->drawCallsLastFrame();
}
BENCHMARK(BM_MixingDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
