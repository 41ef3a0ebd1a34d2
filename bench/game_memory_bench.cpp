// Memory over whole games, each the built-in playthrough from the splash to its last bite,
// drawn as the demo draws it (EGL, Mesa): the peak resident size of the program playing one
// game, and in one process ten games one after the other, each in a harness of its own (what
// a host does when its activity is made afresh), with the resident size and the heap in use
// after each. The figures are counters; the time is a game's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/core/log.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

extern char** environ;

namespace {

constexpr double kMB = 1024.0 * 1024.0;

// The resident size of this process now, freed heap given back first.
double residentMB() {
  malloc_trim(0);
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMB;
}
double heapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / kMB; }

void BM_WholeGamePeakResident(benchmark::State& state) {
  const bool gl = state.range(0) != 0;
  const auto data = std::filesystem::temp_directory_path() / "orvane_memory_bench";
  std::vector<std::string> args = {ORVANE_PROGRAM, "--headless", "--demo",   "--data",
                                   data.string(),  "--trace",    "/dev/null"};
  if (!gl) args.push_back("--no-gl");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  double peak = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the demo did not play through");
      break;
    }
    if (gl && !std::filesystem::exists(data / "screenshot.png")) {
      state.SkipWithError("the demo drew nothing");
      break;
    }
    peak = std::max(peak, static_cast<double>(usage.ru_maxrss) / 1024.0);  // kB
  }
  posix_spawn_file_actions_destroy(&quiet);
  std::filesystem::remove_all(data);
  state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_WholeGamePeakResident)
    ->ArgName("gl")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One whole game in a harness of its own; false when it did not reach the eating view.
bool playOneGame(bool gl) {
  engine::platform::HarnessOptions options;
  options.gl = gl;
  engine::platform::Harness h(app::hooks(), options);
  h.start();
  engine::setTraceSink(nullptr);  // a device keeps no trace
  std::istringstream demo(app::demoScript());
  std::string error;
  if (!engine::platform::runScript(demo, "demo", h, &error)) return false;
  const engine::Scene* s = engine::Director::instance().getRunningScene();
  const engine::Node* layer = s ? s->mainLayer() : nullptr;
  return layer && layer->typeName() == "burgerscene4" && (!gl || h.drawing());
}

// Without drawing first: the drawn games leave the GL driver's memory in the process.
void BM_TenGamesInOneProcess(benchmark::State& state) {
  constexpr int kGames = 10;
  const bool gl = state.range(0) != 0;
  std::vector<double> resident, heap;
  for (auto _ : state) {
    for (int g = 0; g < kGames; ++g) {
      if (!playOneGame(gl)) {
        state.SkipWithError("a game did not play through");
        return;
      }
      resident.push_back(residentMB());
      heap.push_back(heapInUseMB());
    }
  }
  // The first game warms what stays for the process (fonts, the GL driver); the growth is
  // counted from the second game's end to the last one's.
  state.counters["rss_after_1_MB"] = resident.front();
  state.counters["rss_after_2_MB"] = resident[1];
  state.counters["rss_after_10_MB"] = resident.back();
  state.counters["rss_growth_2_to_10_MB"] = resident.back() - resident[1];
  state.counters["heap_after_2_MB"] = heap[1];
  state.counters["heap_growth_2_to_10_MB"] = heap.back() - heap[1];
}
BENCHMARK(BM_TenGamesInOneProcess)
    ->ArgName("gl")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
