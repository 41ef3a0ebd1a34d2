// Whole games one after the other in one process, as the built-in playthrough plays them
// (each from the splash to its end in a harness of its own): the time of one game, and the
// figures that must not grow from game to game once the first has warmed what stays for the
// process: the resident size, the heap in use and the texture cache at the end of a game.
// Without drawing, and on the GL path (the playthrough's pictures and step 4's render
// textures drawn for real, no other frame drawn).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "tests/support/process_memory.h"
#include "tests/support/whole_game.h"

namespace {

void BM_WholeGame(benchmark::State& state) {
  engine::platform::HarnessOptions options;
  options.assets = ORVANE_ASSET_DIR;
  options.gl = state.range(0) != 0;
  int game = 0;
  size_t resident_second = 0, heap_second = 0, resident = 0, heap = 0, textures = 0;
  for (auto _ : state) {
    const GameEnd end = playWholeGame(options);
    if (!end.error.empty() || end.scene != "burgerscene4") {
      state.SkipWithError(("the game did not play through: " + end.error).c_str());
      return;
    }
    ++game;
    resident = residentBytes();
    heap = heapInUse();
    textures = end.textures;
    if (game == 2) {
      resident_second = resident;
      heap_second = heap;
    }
    std::fprintf(stderr, "%s game %2d: resident %4zu MB, heap in use %7zu KB, textures %zu\n",
                 options.gl ? "drawn" : "plain", game, resident >> 20, heap >> 10, textures);
  }
  state.counters["resident_MB"] = static_cast<double>(resident >> 20);
  state.counters["textures"] = static_cast<double>(textures);
  if (game < 2) return;
  state.counters["resident_growth_MB"] =
      (static_cast<double>(resident) - static_cast<double>(resident_second)) / (1 << 20);
  state.counters["heap_growth_KB"] =
      (static_cast<double>(heap) - static_cast<double>(heap_second)) / 1024;
}
BENCHMARK(BM_WholeGame)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
