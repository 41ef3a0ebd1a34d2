// The mixing bowl's effects, decoded the way the game's mixer decodes them. All three are
// played looping, so each must join its end to its start without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/unit/assetgen/mp3_file.h"
#include "tests/unit/assetgen/png_file.h"

namespace {

const char* const kLoops[] = {"syrup_sound.mp3", "salt shaker_sound.mp3", "mixer-sound.mp3"};

TEST(MixingSounds, ShortLoopsAtAModerateLevel) {
  for (const char* name : kLoops) {
    Mp3File mp3 = decodeMp3(assetPath(name));
    ASSERT_TRUE(mp3.valid) << name;
    EXPECT_EQ(mp3.rate, 44100) << name;
    EXPECT_GE(mp3.seconds(), 1.0) << name;
    EXPECT_LE(mp3.seconds(), 3.0) << name;
    float peak = mp3.peak(0, mp3.samples.size());
    EXPECT_GT(peak, 0.5f) << name << " is too quiet";
    EXPECT_LT(peak, 0.9f) << name << " comes close to clipping";
  }
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

// Played in a loop, the last sample is followed by the first. That step must be no bigger than
// 99 in 100 of the steps the sound takes anyway, and the loudness must carry on across it:
// silence on both sides, or the same steady sound.
TEST(MixingSounds, LoopsJoinWithoutAClick) {
  for (const char* name : kLoops) {
    Mp3File mp3 = decodeMp3(assetPath(name));
    ASSERT_TRUE(mp3.valid) << name;
    const std::vector<float>& s = mp3.samples;
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    float usual = steps[steps.size() * 99 / 100];
    float join = std::fabs(s.front() - s.back());
    EXPECT_LE(join, std::max(0.005f, usual)) << name;
    const size_t edge = 441;  // 10 ms
    double head = rms(s, 0, edge), tail = rms(s, s.size() - edge, s.size());
    if (head > 0.005 || tail > 0.005) {
      EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0)
          << name << " " << head << " " << tail;
    }
  }
}

}  // namespace
