// The window's frames on a fake wall clock that moves only when the pacer's waits are slept and
// when a frame's own work is done: frames start on the sixtieths of a second of their run, a
// slow frame is made up by the waits after it, and a stall is not raced through.
#include "engine/platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace engine::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using Ms = std::chrono::duration<double, std::milli>;

class FakeClock {
 public:
  FramePacer::Clock clock() {
    return [this] { return now_; };
  }
  void pass(nanoseconds d) { now_ += d; }
  // Milliseconds since the clock was made.
  double ms() const { return Ms(now_ - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_{std::chrono::hours(1)};
  std::chrono::steady_clock::time_point now_ = start_;
};

// Sleeps the pacer's wait, then spends `work` on the frame; the clock's time when the frame
// began (in ms).
double makeFrame(FramePacer& pacer, FakeClock& clock, nanoseconds work) {
  clock.pass(pacer.waitForNextFrame());
  const double began = clock.ms();
  clock.pass(work);
  return began;
}

TEST(FramePacerTest, FramesStartOnTheSixtiethsOfASecondWhateverTheirWork) {
  struct Case {
    const char* what;
    milliseconds work;
    double last_starts_at_ms;  // frame 120, two seconds of game time after frame 0
  };
  const Case cases[] = {
      {"frames that cost nothing", milliseconds(0), 2000},
      {"frames that cost half their time", milliseconds(8), 2000},
      {"frames that cost nearly all of it", milliseconds(16), 2000},
      // Slower than real time cannot be helped; no frame is skipped to catch up.
      {"frames that cost more than their time", milliseconds(20), 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    FramePacer pacer(clock.clock());
    std::vector<double> starts;
    for (int i = 0; i <= 120; ++i) starts.push_back(makeFrame(pacer, clock, c.work));
    EXPECT_DOUBLE_EQ(starts.front(), 0) << "the first frame is made at once";
    EXPECT_NEAR(starts.back(), c.last_starts_at_ms, 1e-6);
    for (size_t i = 1; i < starts.size(); ++i)
      ASSERT_GE(starts[i] - starts[i - 1], 1000.0 / 60 - 1e-6) << "frame " << i << " came early";
  }
}

TEST(FramePacerTest, ASlowFrameIsMadeUpByTheWaitsAfterIt) {
  FakeClock clock;
  FramePacer pacer(clock.clock());
  makeFrame(pacer, clock, milliseconds(25));  // frame 1 was due at 16.7 ms
  EXPECT_EQ(pacer.waitForNextFrame(), nanoseconds(0)) << "a late frame is made at once";
  // Frame 2 is due at 33.3 ms as if nothing had been slow.
  EXPECT_EQ(pacer.waitForNextFrame(), nanoseconds(33'333'333 - 25'000'000));
}

TEST(FramePacerTest, AShortStallIsCaughtUpAndALongOneStartsTheRunAfresh) {
  struct Case {
    const char* what;
    milliseconds stall;            // after frame 0's wait, before frame 1 is asked for
    std::vector<double> waits_ms;  // of frames 1, 2, ... made without work
  };
  const double f = 1000.0 / 60;
  const Case cases[] = {
      // Frame 1 was due at 16.7 ms, frames 2 to 5 by 83.3 ms: all made at once, then on time.
      {"five frames late", milliseconds(90), {0, 0, 0, 0, 0, 100 - 90, f, f}},
      // Ten frames late is still caught up.
      {"ten frames late", milliseconds(175), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 183.3333 - 175, f}},
      // Seconds behind: the game goes on from now rather than playing a second in an instant.
      {"a second late", milliseconds(1000), {0, f, f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    FramePacer pacer(clock.clock());
    makeFrame(pacer, clock, c.stall);
    for (size_t i = 0; i < c.waits_ms.size(); ++i) {
      const nanoseconds wait = pacer.waitForNextFrame();
      EXPECT_NEAR(Ms(wait).count(), c.waits_ms[i], 1e-3) << "frame " << i + 1;
      clock.pass(wait);
    }
  }
}

}  // namespace
}  // namespace engine::platform
