// Memory over whole games, each the built-in playthrough from the splash to its last bite,
// drawn through EGL on Mesa: the peak resident size of the program playing one game, and in
// one process ten games one after the other, each in a harness of its own (what a host does
// when its activity is made afresh), with the resident size and the heap in use after each.
//
// Mesa's software driver keeps textures in the process's own memory, so the resident size
// counts the GPU side as a phone's driver would count it elsewhere. What the driver costs
// before the game draws anything (an EGL context with its screen, the two quad programs and
// one drawn quad) is the floor: a process of its own measures it, and the game's figures are
// also given above it. The peaks per scene come from a drawn game (every frame drawn, as on
// a device), the peak resident size set back as each scene starts: a scene's peak includes the
// transition that brings it in, which shows it beside the one before.
// The figures are counters; the time is a game's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/core/log.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/platform/runner/script.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

extern char** environ;

namespace {

constexpr double kMB = 1024.0 * 1024.0;
constexpr const char* kFloorMode = "--floor";
constexpr const char* kScenesMode = "--scene-peaks";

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

// What a process run to its end left: whether it ended well, its standard output, its peak
// resident size.
struct Finished {
  bool ok = false;
  std::string out;
  double peak_mb = 0;
};

// Runs `args` (the program first) with standard error silenced, to its end.
Finished runToEnd(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Finished f;
  int out[2];
  if (pipe(out) != 0) return f;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char buffer[4096];
  for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    f.out.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (!spawned || wait4(pid, &status, 0, &usage) != pid) return f;
  f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  f.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB
  return f;
}

std::string thisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// The floor, measured once: the least peak of a few processes (0 when none could draw).
double floorMB() {
  static const double floor = [] {
    double least = 0;
    for (int i = 0; i < 3; ++i) {
      const Finished f = runToEnd({thisProgram(), kFloorMode});
      if (f.ok && (least == 0 || f.peak_mb < least)) least = f.peak_mb;
    }
    return least;
  }();
  return floor;
}

// The floor's process: a context with the game's screen, the renderer's programs and one
// flat quad drawn and finished.
int floorProcess() {
  auto context = engine::EglContext::create(768, 1024);
  if (!context) return 1;
  engine::GlRenderer renderer;
  renderer.setScreenFramebuffer(context->screenFramebuffer());
  renderer.beginFrame(768, 1024, engine::Size(768, 1024));
  const engine::Vertex quad[4] = {
      {0, 0, 0, 1, {}}, {64, 0, 1, 1, {}}, {0, 64, 0, 0, {}}, {64, 64, 1, 0, {}}};
  renderer.drawQuad(quad, nullptr, engine::blend::NORMAL);
  renderer.endFrame();
  context->swap();
  return renderer.drawCallsLastFrame() == 1 ? 0 : 1;
}

// The name of the span that a trace line starts, or null: each scene as it starts running,
// and the eating view, which the done press opens in the assembly's scene (its advert comes
// with it).
const char* spanStartedBy(const std::string& line) {
  static const std::pair<const char*, const char*> kStarts[] = {
      {"scene: SplashActivity", "splash"},   {"scene: HelloWorld", "menu"},
      {"scene: burgerscene1", "board"},      {"scene: burgerscene2", "bowl"},
      {"scene: burgerscene3", "stove"},      {"scene: burgerscene4", "assembly"},
      {"host: showInterstitialAd", "eating"}};
  for (const auto& [start, name] : kStarts)
    if (line == start) return name;
  return nullptr;
}

long peakResidentKB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}
// From now on the peak counts from the resident size now.
void restartPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The spans' process: one drawn game, a line "name peak_kB" for each span as it ends.
int scenePeaksProcess() {
  std::string span = "start";
  auto endSpan = [&span](const char* next) {
    std::printf("%s %ld\n", span.c_str(), peakResidentKB());
    span = next;
    restartPeak();
  };
  engine::platform::HarnessOptions options;
  options.gl = true;
  options.draw_every_frame = true;
  options.echo = [&endSpan](const std::string& line) {
    if (const char* next = spanStartedBy(line)) endSpan(next);
  };
  engine::platform::Harness h(app::hooks(), options);
  h.start();
  std::istringstream demo(app::demoScript());
  std::string error;
  const bool played = engine::platform::runScript(demo, "demo", h, &error) && h.drawing();
  endSpan("");
  return played ? 0 : 1;
}

void BM_WholeGamePeakResident(benchmark::State& state) {
  const bool gl = state.range(0) != 0;
  const auto data = std::filesystem::temp_directory_path() / "orvane_memory_bench";
  std::vector<std::string> args = {ORVANE_PROGRAM, "--headless", "--demo",   "--data",
                                   data.string(),  "--trace",    "/dev/null"};
  if (!gl) args.push_back("--no-gl");
  double peak = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const Finished f = runToEnd(args);
    if (!f.ok) {
      state.SkipWithError("the demo did not play through");
      break;
    }
    if (gl && !std::filesystem::exists(data / "screenshot.png")) {
      state.SkipWithError("the demo drew nothing");
      break;
    }
    peak = std::max(peak, f.peak_mb);
  }
  std::filesystem::remove_all(data);
  state.counters["peak_rss_MB"] = peak;
  if (gl) {
    state.counters["floor_MB"] = floorMB();
    state.counters["above_floor_MB"] = peak - floorMB();
  }
}
BENCHMARK(BM_WholeGamePeakResident)
    ->ArgName("gl")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Every frame drawn; per scene the highest peak of the rounds, above the floor.
void BM_ScenePeakAboveFloor(benchmark::State& state) {
  std::map<std::string, double> peaks;
  for (auto _ : state) {
    const Finished f = runToEnd({thisProgram(), kScenesMode});
    if (!f.ok) {
      state.SkipWithError("the drawn game did not play through");
      return;
    }
    std::istringstream lines(f.out);
    std::string name;
    for (long kb = 0; lines >> name >> kb;)
      peaks[name] = std::max(peaks[name], static_cast<double>(kb) / 1024.0);
  }
  const double floor = floorMB();
  if (floor == 0 || peaks.size() < 7) {
    state.SkipWithError("no floor, or scenes missing");
    return;
  }
  double whole = 0;
  for (const auto& [name, peak] : peaks) {
    state.counters[name + "_MB"] = peak - floor;
    whole = std::max(whole, peak - floor);
  }
  state.counters["whole_game_MB"] = whole;
  state.counters["floor_MB"] = floor;
}
BENCHMARK(BM_ScenePeakAboveFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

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

int main(int argc, char** argv) {
  // This program is also the floor's process and the spans' one.
  if (argc == 2 && std::strcmp(argv[1], kFloorMode) == 0) return floorProcess();
  if (argc == 2 && std::strcmp(argv[1], kScenesMode) == 0) return scenePeaksProcess();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
