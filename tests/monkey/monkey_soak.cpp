// The seeded random player for as long as asked: scripts/monkey [MINUTES] [SEED]. Prints the
// figures of every ten game minutes, and at a fault its seed and last moves; exits 1 then.
//   monkey_soak [--minutes M] [--seed S] [--gl [--message-box]] [--record FILE]
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "app/app_hooks.h"
#include "engine/platform/harness/harness.h"
#include "tests/monkey/monkey.h"
#include "tests/support/test_harness.h"

namespace {

// A move that does not end within two minutes is a hang: says which run it was, then stops
// the program.
class Watchdog {
 public:
  Watchdog(const Monkey& m, uint32_t seed) : thread_([this, &m, seed] { watch(m, seed); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void watch(const Monkey& m, uint32_t seed) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (int last = -1; !wake_.wait_for(lock, std::chrono::minutes(2), [this] { return done_; });) {
      const int now = m.moves();
      if (now == last) {
        std::fprintf(stderr, "HANG: no move ended for two minutes (seed %u, move %d)\n", seed,
                     now + 1);
        std::abort();
      }
      last = now;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  double minutes = 60;
  uint32_t seed = static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
  MonkeyOptions options;
  engine::platform::HarnessOptions harness;
  harness.assets = ORVANE_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--minutes" && has_value) {
      minutes = std::atof(argv[++i]);
    } else if (a == "--seed" && has_value) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    } else if (a == "--record" && has_value) {
      options.record = argv[++i];
    } else if (a == "--gl") {
      harness.gl = true;
      options.draw_every_frames = 20;
    } else if (a == "--message-box") {
      harness.message_box_overlay = true;
      options.message_box = true;
    } else {
      std::fprintf(
          stderr,
          "usage: monkey_soak [--minutes M] [--seed S] [--gl [--message-box]] [--record FILE]\n");
      return 2;
    }
  }
  options.seed = monkeySeed(seed);
  std::printf("monkey soak: seed %u, %g game minutes%s\n", options.seed, minutes,
              harness.gl ? ", drawn" : "");

  // The test harness keeps the trace lines that the checks read (and drop after each move).
  TestHarness h(app::hooks(), harness);
  Monkey m(h, options, gameLimits(ORVANE_ASSET_DIR, h.drawing()));
  const Watchdog watchdog(m, options.seed);
  const auto started = std::chrono::steady_clock::now();
  for (double done = 0; done < minutes; done += 10) {
    const std::string fault = m.play(std::min(10.0, minutes - done) * 60);
    if (!fault.empty()) {
      std::printf("FAULT: %s\n%s", fault.c_str(), m.replay().c_str());
      return 1;
    }
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%6.0f game min in %6.0f s: %d moves, textures at most %zu, heap at most %zu KB, "
        "resident at most %zu MB\n",
        m.gameSeconds() / 60, real, m.moves(), m.checks().mostTextures(),
        m.checks().mostHeap() >> 10, m.checks().mostResident() >> 20);
    for (const auto& [scene, t] : m.scenes())
      std::printf("    %-15s %7.0f s, %4d visits, path %4d, stuck %d, heap %zu KB on arrival\n",
                  scene.c_str(), t.seconds, t.visits, t.nudged, t.stuck, t.heap_on_arrival >> 10);
    std::fflush(stdout);
  }
  for (const std::string& s : m.stuck()) std::printf("stuck: %s\n", s.c_str());
  std::printf("no fault (seed %u)\n", options.seed);
  return 0;
}
