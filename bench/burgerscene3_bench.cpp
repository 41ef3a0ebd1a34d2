// Step 3 while food fries and a bottle shakes over the pan: the flame and the sizzle looping,
// the shake's six frames, and (for the onions' pepper) the arrow bouncing; a patty's shakes
// park the arrow. One iteration is the whole 1.8 s shake, stepped frame by frame, so the
// figures are per frame of a shake: the engine's cost without drawing, and the drawn frame
// with its draw calls. Each checks that the shake and the loops ran, so a fast figure cannot
// come from a scene that stopped.
#include <benchmark/benchmark.h>

#include <string>

#include "app/app_hooks.h"
#include "bench/game_bench.h"
#include "engine/platform/harness/harness.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "scenes/burgerscene3.h"

namespace {

using engine::platform::Harness;

constexpr int kShakeFrames = 108;  // six frames of 0.3 s
struct Point {
  float x, y;
};
constexpr Point kKnob{659, 170}, kPouring{288, 515}, kIntoPan{420, 420}, kFriedPatty{425, 411};
constexpr Point kSalt{60, 820}, kPepperFirst{240, 820}, kPepper{230, 820};
constexpr Point kPlate[3] = {{420, 873}, {530, 873}, {641, 873}};
constexpr Point kOnionsInPan[3] = {{340, 490}, {490, 490}, {410, 350}};

enum class Shake { PattySalt, OnionPepper };

// The stove opened afresh and played up to the tap that starts a shake.
class FryingStage {
 public:
  explicit FryingStage(bool draw) : h_(app::hooks(), gameBenchOptions(draw)) {
    h_.start();
    h_.frames(1);
  }
  Harness& harness() { return h_; }

  void toShake(Shake shake) {
    engine::Director::instance().replaceScene(burgerscene3::scene());
    h_.frames(1);
    h_.tap(kKnob.x, kKnob.y);
    h_.frames(1);
    if (shake == Shake::PattySalt) {
      carry(kPlate[0], kIntoPan);
      carry(kSalt, kPouring);
    } else {
      playPattiesAndOnionSalt();
      carry(kPepper, kPouring);
    }
    h_.tap(kPouring.x, kPouring.y);
  }

  // Why the frying is not as it should be during a shake, or "".
  std::string fault(Shake shake) const {
    engine::Node* layer = stove();
    if (!layer) return "step 3 is not running";
    const char* bottle = shake == Shake::PattySalt ? "salt_bottle" : "pepper_bottle";
    for (const char* busy : {"flame", "burn", bottle}) {
      engine::Node* n = layer->getChildByName(busy);
      if (!n || n->getNumberOfRunningActions() < 1) return std::string(busy) + " stands still";
    }
    engine::Node* arrow = layer->getChildByName("arrow");
    const int bounces = shake == Shake::OnionPepper ? 1 : 0;
    if (!arrow || arrow->getNumberOfRunningActions() != bounces) return "the arrow is not as due";
    return "";
  }

 private:
  engine::Node* stove() const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    engine::Node* layer = s ? s->mainLayer() : nullptr;
    return layer && layer->typeName() == "burgerscene3" ? layer : nullptr;
  }
  void carry(Point from, Point to) {
    h_.drag(from.x, from.y, to.x, to.y);
    h_.frames(1);
  }
  void pour(Point bottle) {
    carry(bottle, kPouring);
    h_.tap(kPouring.x, kPouring.y);
    h_.wait(2.0);
  }
  // Three patties cooked, the onions in the pan and salted, the salt bottle home.
  void playPattiesAndOnionSalt() {
    for (int n = 0; n < 3; ++n) {
      carry(kPlate[n], kIntoPan);
      pour(kSalt);
      pour(n == 0 ? kPepperFirst : kPepper);
      carry(kFriedPatty, kPlate[n]);
      h_.wait(1.0);
    }
    for (int m = 0; m < 3; ++m) carry(kPlate[m], kOnionsInPan[m]);
    pour(kSalt);
    h_.wait(1.0);
  }

  Harness h_;
};

void runShakes(benchmark::State& state, bool draw) {
  const auto shake = static_cast<Shake>(state.range(0));
  FryingStage stage(draw);
  Harness& h = stage.harness();
  if (draw && !h.drawing()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  long frames = 0;
  int draw_calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stage.toShake(shake);
    if (const std::string f = stage.fault(shake); !f.empty()) {
      state.SkipWithError(f.c_str());
      return;
    }
    state.ResumeTiming();
    h.frames(kShakeFrames - 2);
    state.PauseTiming();
    // Still shaking two frames before its end; the call-back has not run.
    if (const std::string f = stage.fault(shake); !f.empty()) {
      state.SkipWithError(f.c_str());
      return;
    }
    if (draw) draw_calls = engine::Renderer::current()->drawCallsLastFrame();
    state.ResumeTiming();
    frames += kShakeFrames - 2;
  }
  state.counters["frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (draw) state.counters["draw_calls"] = draw_calls;
  state.counters["actions"] = engine::Director::instance().actionManager().totalRunningActions();
}

void BM_FryingShakeFrame(benchmark::State& state) { runShakes(state, false); }
// The stage is played afresh for every shake (outside the timing), so the iterations are few.
BENCHMARK(BM_FryingShakeFrame)
    ->ArgName("onion_pepper")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Drawn through the GL renderer (Mesa's software rasteriser here, so the time says more about
// the machine than about the game). Wall time: the rasteriser works on threads of its own.
void BM_FryingShakeDrawnFrame(benchmark::State& state) { runShakes(state, true); }
BENCHMARK(BM_FryingShakeDrawnFrame)
    ->ArgName("onion_pepper")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
