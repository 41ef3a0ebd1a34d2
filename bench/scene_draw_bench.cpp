// The cost of drawing each scene as the game shows it: the built-in playthrough is played up
// to each of its pictures, and there the frame is drawn again and again, each time until the
// GL has finished it. Per picture: the draw calls, the submission (every GL call issued) and
// the whole frame. Run with LP_NUM_THREADS=2 for the figures of a two-core phone-like machine.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "bench/game_bench.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/runner/script.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"

namespace {

using Clock = std::chrono::steady_clock;

// The playthrough cut at its pictures: the lines leading to each, and the picture's name.
struct Stop {
  std::string name, lines;
};

std::vector<Stop> stops() {
  std::vector<Stop> out;
  std::istringstream in(app::demoScript());
  std::string line, lines;
  while (std::getline(in, line)) {
    if (line.rfind("shot ", 0) == 0) {
      std::string name = line.substr(5);
      name = name.substr(0, name.find(".png"));
      out.push_back({name, lines});
      lines.clear();
    } else {
      lines += line + "\n";
    }
  }
  return out;
}

// One playthrough shared by the benchmarks, which run in the order of its pictures.
// Frames are stepped without drawing, as the headless program steps them; only the measured
// frames are drawn.
engine::platform::HarnessOptions drawingOptions() {
  engine::platform::HarnessOptions o = gameBenchOptions(true);
  o.draw_every_frame = false;
  return o;
}

struct Playthrough {
  engine::platform::Harness harness{app::hooks(), drawingOptions()};
  size_t reached = 0;
  Playthrough() { harness.start(); }
};
// Made by the first benchmark, ended in main before the engine's own statics go.
std::unique_ptr<Playthrough>& playthroughSlot() {
  static std::unique_ptr<Playthrough> p;
  return p;
}
Playthrough& playthrough() {
  if (!playthroughSlot()) playthroughSlot() = std::make_unique<Playthrough>();
  return *playthroughSlot();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void drawStop(benchmark::State& state, const std::vector<Stop>& all, size_t index) {
  Playthrough& p = playthrough();
  if (!p.harness.drawing()) {
    state.SkipWithError("no surfaceless GLES 2 context");
    return;
  }
  for (; p.reached <= index; ++p.reached) {
    std::istringstream in(all[p.reached].lines);
    std::string error;
    if (!engine::platform::runScript(in, all[p.reached].name, p.harness, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  engine::Director& d = engine::Director::instance();
  for (int i = 0; i < 5; ++i) d.drawNow();  // first uploads and warm caches
  glFinish();
  std::vector<double> submit, frame;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    d.drawNow();
    const auto t1 = Clock::now();
    glFinish();
    const auto t2 = Clock::now();
    submit.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  state.counters["draw_calls"] = engine::Renderer::current()->drawCallsLastFrame();
  state.counters["submit_med_ms"] = median(submit);
  state.counters["frame_med_ms"] = median(frame);
}

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<Stop> all = stops();
  for (size_t i = 0; i < all.size(); ++i)
    benchmark::RegisterBenchmark(("BM_DrawScene/" + all[i].name).c_str(),
                                 [i](benchmark::State& s) { drawStop(s, all, i); })
        ->Iterations(100)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  playthroughSlot().reset();
  return 0;
}
