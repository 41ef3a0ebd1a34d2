// The generated sounds, decoded the way the game's mixer decodes them.
#include <gtest/gtest.h>

#include "tests/unit/assetgen/mp3_file.h"
#include "tests/unit/assetgen/png_file.h"

namespace {

struct Sound {
  const char* name;
  double minSeconds, maxSeconds;
};

const Sound kSounds[] = {
    {"bg.mp3", 6.0, 10.0},
    {"click.mp3", 0.02, 0.2},
    {"cut_wid knief on board.mp3", 0.2, 0.45},
};

TEST(GeneratedSounds, DecodeWithSensibleLengthsAndLevels) {
  for (const Sound& s : kSounds) {
    Mp3File mp3 = decodeMp3(assetPath(s.name));
    ASSERT_TRUE(mp3.valid) << s.name;
    EXPECT_EQ(mp3.rate, 44100) << s.name;
    EXPECT_GE(mp3.seconds(), s.minSeconds) << s.name;
    EXPECT_LE(mp3.seconds(), s.maxSeconds) << s.name;
    float peak = mp3.peak(0, mp3.samples.size());
    EXPECT_GT(peak, 0.25f) << s.name << " is too quiet";
    EXPECT_LT(peak, 0.95f) << s.name << " comes close to clipping";
  }
}

// The loop point joins the end to the start: both must be near silence, or the loop clicks.
TEST(GeneratedSounds, BackgroundLoopIsSilentAtBothEnds) {
  Mp3File mp3 = decodeMp3(assetPath("bg.mp3"));
  ASSERT_TRUE(mp3.valid);
  const size_t edge = 128;  // about 3 ms
  ASSERT_GT(mp3.samples.size(), 2 * edge);
  EXPECT_LT(mp3.peak(0, edge), 0.01f);
  EXPECT_LT(mp3.peak(mp3.samples.size() - edge, mp3.samples.size()), 0.01f);
}

}  // namespace
