#include "engine/platform/web/frame_schedule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace engine::platform {
namespace {

constexpr double kFrame = FrameSchedule::kFrameMs;

struct Display {
  const char* name;
  double period_ms;  // between animation frames
  double jitter_ms;  // each frame's time off its slot, alternating sides
  int animation_frames;
  int expected_game_frames;
};
void PrintTo(const Display& d, std::ostream* out) {
  *out << d.name << ": " << d.animation_frames << " frames " << d.period_ms << " ms apart";
}

// Whatever the display's rate, a second of animation frames makes a second of game frames: the
// first at once, then one for each 1/60 s spanned, to the nearest frame (144 frames at 144 Hz
// span 0.993 s, 59.6 frames).
class FrameScheduleDisplays : public ::testing::TestWithParam<Display> {};

TEST_P(FrameScheduleDisplays, KeepTheWallClock) {
  const Display& d = GetParam();
  FrameSchedule schedule;
  int made = 0;
  std::vector<int> per_frame;
  for (int i = 0; i < d.animation_frames; ++i) {
    const double jitter = (i % 2 ? 1 : -1) * d.jitter_ms;
    per_frame.push_back(schedule.framesAt(5000 + i * d.period_ms + jitter));
    made += per_frame.back();
  }
  EXPECT_EQ(made, d.expected_game_frames);
  for (int n : per_frame) EXPECT_LE(n, 3) << d.name;
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameScheduleDisplays,
                         ::testing::Values(Display{"at60Hz", kFrame, 0, 60, 60},
                                           Display{"at60HzWithJitter", kFrame, kFrame * 0.2, 60,
                                                   60},
                                           Display{"at120Hz", kFrame / 2, 0, 120, 60},
                                           Display{"at30Hz", kFrame * 2, 0, 30, 59},
                                           Display{"at144Hz", 1000.0 / 144, 1.0, 144, 61}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FrameSchedule, ALongGapStartsAfreshRatherThanRacing) {
  FrameSchedule schedule;
  EXPECT_EQ(schedule.framesAt(1000), 1);
  EXPECT_EQ(schedule.framesAt(1000 + kFrame), 1);
  // Three seconds away: one frame, then the clock's pace again.
  EXPECT_EQ(schedule.framesAt(4000), 1);
  EXPECT_EQ(schedule.framesAt(4000 + kFrame), 1);
  // A few frames late is made up.
  EXPECT_EQ(schedule.framesAt(4000 + 4 * kFrame), 3);
}

TEST(FrameSchedule, AClockThatGoesBackOwesNothing) {
  FrameSchedule schedule;
  EXPECT_EQ(schedule.framesAt(1000), 1);
  EXPECT_EQ(schedule.framesAt(1000 + kFrame), 1);
  EXPECT_EQ(schedule.framesAt(900), 0);
  EXPECT_EQ(schedule.framesAt(1000 + 2 * kFrame), 1);
}

TEST(FrameSchedule, ARestartMakesOneFrameAtOnce) {
  FrameSchedule schedule;
  EXPECT_EQ(schedule.framesAt(1000), 1);
  schedule.restart();
  EXPECT_EQ(schedule.framesAt(1000 + kFrame / 10), 1);
}

}  // namespace
}  // namespace engine::platform
