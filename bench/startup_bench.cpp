// The headless program's start-up: from the moment the process is started to its first frame,
// stepped without drawing (--no-gl) and drawn (--draw, through EGL and Mesa). The program
// reads its script from a pipe, "frames 1" then "dump"; the dump's trace line is written
// right after the first frame, and the runner's wait for the next script line sends the
// trace out. The time is taken when that line arrives; the program then ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts the program with its script on a pipe and returns the seconds until its trace shows
// the line starting with `marker`; negative when it never came (or the program failed).
double secondsToMarker(const std::vector<std::string>& args, const std::string& marker) {
  int in[2], out[2];
  if (pipe(in) != 0) return -1;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  double seconds = -1;
  if (spawned == 0) {
    const std::string script = "frames 1\ndump\n";
    if (write(in[1], script.data(), script.size()) == static_cast<ssize_t>(script.size())) {
      std::string text;
      char buffer[65536];
      const std::string wanted = "\n" + marker;
      pollfd p{out[0], POLLIN, 0};
      while (poll(&p, 1, 10000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.find(wanted) != std::string::npos) {
          seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          break;
        }
      }
    }
  }
  close(in[1]);  // the script ends: the program ends
  // What is left of the trace goes nowhere.
  char drain[65536];
  while (read(out[0], drain, sizeof drain) > 0) {
  }
  close(out[0]);
  int status = 0;
  if (spawned == 0 &&
      (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
    seconds = -1;
  return seconds;
}

void startUp(benchmark::State& state, const char* mode) {
  const std::vector<std::string> args = {ORVANE_PROGRAM, "--headless", mode, "--script", "-"};
  for (auto _ : state) {
    const double s = secondsToMarker(args, "dump: ");
    if (s < 0) {
      state.SkipWithError("the program did not step its first frame");
      return;
    }
    state.SetIterationTime(s);
  }
}

void BM_StartToFirstFrameStepped(benchmark::State& state) { startUp(state, "--no-gl"); }
BENCHMARK(BM_StartToFirstFrameStepped)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_StartToFirstFrameDrawn(benchmark::State& state) { startUp(state, "--draw"); }
BENCHMARK(BM_StartToFirstFrameDrawn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
