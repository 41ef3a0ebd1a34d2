// Every scene of the game at a moment of the built-in playthrough, stepped frame by frame:
// the splash, the menu with its pulsing sign, the board with the arrow bouncing, the bowl
// while the mixer runs, the stove while a patty fries, the assembly with twelve layers under
// a bun top and the bun strip open, and the eating view after ten bites. One figure is the
// engine's cost per frame without drawing (actions, updates, timers), the other the frame
// drawn through the GL renderer until the GL has finished it, with its draw calls, the pixels
// its quads filled and the CPU time of all the process's threads (the rasteriser's too), each
// moment drawn whole and drawn only where it changed, side by side. Each checks that its scene
// is the one it claims and still running, so a fast figure cannot come from a scene that is
// not there.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "app/app_hooks.h"
#include "bench/demo_moments.h"
#include "bench/game_bench.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/runner/script.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "globals/globals.h"
#include "scenes/burgerscene4.h"

namespace {

using engine::platform::Harness;

struct Moment {
  const char* name;
  const char* picture;  // the demo's picture taken at that moment
  const char* scene;    // the class of the scene then
  bool animated;        // actions run there (a pulse, a bounce, a frame animation)
};
constexpr Moment kMoments[] = {
    {"splash", "demo_0a_splash.png", "SplashActivity", false},
    {"menu", "demo_0b_menu.png", "HelloWorld", true},
    {"board", "demo_1a_board.png", "burgerscene1", true},
    {"bowl_mixing", "demo_2h_mixing.png", "burgerscene2", true},
    {"stove_frying", "demo_3c_patty_frying.png", "burgerscene3", true},
    {"assembly_12_layers_strip_open", "demo_4f_the_bun_on_top.png", "burgerscene4", false},
    {"eating_view", "demo_5c_bites.png", "burgerscene4", false},
};
constexpr int kAssembly = 5;

engine::Node* runningLayer() {
  engine::Scene* s = engine::Director::instance().getRunningScene();
  return s ? s->mainLayer() : nullptr;
}

// The game played to a moment: its scene running, in the state the demo left it in.
class MomentStage {
 public:
  MomentStage(const Moment& moment, bool draw) : h_(app::hooks(), gameBenchOptions(draw)) {
    h_.start();
    const std::string before = demoBefore(moment.picture);
    if (before.empty()) {
      fault_ = std::string("the demo takes no picture ") + moment.picture;
      return;
    }
    std::istringstream script(before);
    if (!engine::platform::runScript(script, "demo", h_, &fault_)) return;
    if (&moment == &kMoments[kAssembly]) fillTheStack();
    h_.clearLines();
  }
  Harness& harness() { return h_; }

  // Why the scene is not the moment's, or "".
  std::string fault(const Moment& moment) const {
    if (!fault_.empty()) return fault_;
    engine::Node* layer = runningLayer();
    if (!layer || layer->typeName() != moment.scene)
      return std::string(moment.scene) + " is not running";
    if (moment.animated && engine::Director::instance().actionManager().totalRunningActions() == 0)
      return "nothing moves";
    if (&moment == &kMoments[kAssembly]) {
      engine::Node* lid = layer->getChildByName("bun_top");
      engine::Node* strip = layer->getChildByName("display_burgeritems");
      if (!lid || lid->getPositionY() != 690) return "the bun top is not on twelve layers";
      if (!strip || !strip->isVisible() || strip->getPositionY() != 60)
        return "the bun strip is not open";
    }
    return "";
  }

 private:
  // The demo's burger has eight layers under its bun top, with the bun strip open: four more
  // layers, then the bun top again on the full stack.
  void fillTheStack() {
    auto* scene = dynamic_cast<burgerscene4*>(runningLayer());
    if (!scene) return;
    temp = 1;
    scene->tikki();
    scene->cheese();
    scene->leaf();
    scene->tomato();
    engine::Node* panel = display_burgeritems->getChildByTag(0);
    if (panel && !panel->getChildren().empty()) scene->change_burger(panel->getChildren().front());
    h_.frames(1);
  }

  Harness h_;
  std::string fault_;
};

// User and system time of every thread of the process so far, in ms.
double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void runFrames(benchmark::State& state, bool draw) {
  const Moment& moment = kMoments[state.range(0)];
  const bool partial = draw && state.range(1) == 1;
  state.SetLabel(std::string(moment.name) + (!draw ? "" : partial ? " changed only" : " whole"));
  MomentStage stage(moment, draw);
  Harness& h = stage.harness();
  if (draw && !h.drawing()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  if (const std::string f = stage.fault(moment); !f.empty()) {
    state.SkipWithError(f.c_str());
    return;
  }
  auto* renderer = dynamic_cast<engine::GlRenderer*>(engine::Renderer::current());
  if (draw) {
    h.setPartialRedraws(partial);
    // The frames drawn on the way (first uploads included) are not the moment's.
    h.frames(2);
    glFinish();
  }
  double pixels = 0;
  int most_calls = 0;
  const unsigned long first = engine::Director::instance().frameCount();
  const double cpu_before = processCpuMs();
  for (auto _ : state) {
    h.frames(1);
    // A drawn frame counts until the GL has finished it, not only until it was handed over.
    if (draw) glFinish();
    if (renderer) {
      pixels += renderer->pixelsLastFrame();
      most_calls = std::max(most_calls, renderer->drawCallsLastFrame());
    }
  }
  const double cpu_ms = processCpuMs() - cpu_before;
  if (const std::string f = stage.fault(moment); !f.empty()) state.SkipWithError(f.c_str());
  if (engine::Director::instance().frameCount() - first !=
      static_cast<unsigned long>(state.iterations()))
    state.SkipWithError("frames were not stepped");
  if (!draw || !renderer) return;
  const auto frames = static_cast<double>(state.iterations());
  // The most of any frame: a frame drawn partly may take more calls than the next.
  state.counters["draw_calls"] = most_calls;
  state.counters["kpixels"] = pixels / frames / 1e3;
  state.counters["cpu_ms"] = cpu_ms / frames;
}

void BM_SceneFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_SceneFrame)
    ->DenseRange(0, static_cast<int>(std::size(kMoments)) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Drawn through Mesa's software rasteriser here, so the time says more about the machine
// than about the game; the draw calls are the game's.
// Per moment: drawn whole (0), then drawn only where it changed (1), as on a screen that
// keeps its pixels.
void BM_SceneDrawnFrame(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_SceneDrawnFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kMoments)) - 1, 1),
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // the rasteriser's threads do the work while this one waits
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
