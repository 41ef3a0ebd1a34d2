/*
 * Checks the process-wide audio engine: which object instance() hands out, how install() swaps it,
 * and what trace lines playback and volume calls write. Calls go through the AudioEngine interface
 * to the recording engine that instance() supplies when none is installed, and the fixture's
 * TraceCapture collects the lines. The engine is shared by all tests in the process, so the
 * fixture resets it before and after each one.
 */
#include "engine/audio/audio_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/recording/recording_audio.h"
#include "tests/support/trace_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioEngine::install(nullptr); }
  void TearDown() override { AudioEngine::install(nullptr); }
  TraceCapture trace_;
};

TEST_F(AudioEngineTest, StartsWithASilentEngineAtFullVolume) {
  AudioEngine& audio = AudioEngine::instance();
  EXPECT_NE(dynamic_cast<RecordingAudio*>(&audio), nullptr);
  EXPECT_EQ(audio.backgroundMusicVolume(), 1.f);
  EXPECT_EQ(audio.effectsVolume(), 1.f);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EachCallWritesItsTraceLine) {
  struct Case {
    std::function<void(AudioEngine&)> call;
    const char* line;
  };
  const Case cases[] = {
      {[](AudioEngine& a) { a.playBackgroundMusic("bg.mp3", true); },
       "audio: music play bg.mp3 loop=1"},
      {[](AudioEngine& a) { a.playBackgroundMusic("bg.mp3", false); },
       "audio: music play bg.mp3 loop=0"},
      {[](AudioEngine& a) { a.pauseBackgroundMusic(); }, "audio: music pause"},
      {[](AudioEngine& a) { a.resumeBackgroundMusic(); }, "audio: music resume"},
      {[](AudioEngine& a) { a.stopBackgroundMusic(); }, "audio: music stop"},
      {[](AudioEngine& a) { a.playEffect("click.mp3"); }, "audio: effect play click.mp3 loop=0"},
      {[](AudioEngine& a) { a.playEffect("cut_wid knief on board.mp3", true); },
       "audio: effect play cut_wid knief on board.mp3 loop=1"},
      {[](AudioEngine& a) { a.stopAllEffects(); }, "audio: effect stop all"},
      {[](AudioEngine& a) { a.setBackgroundMusicVolume(0.25f); }, "audio: music volume 0.25"},
      {[](AudioEngine& a) { a.setEffectsVolume(1.f); }, "audio: effect volume 1"},
  };
  // The rows run in order on one engine, so pause, resume and stop act on the track started by the
  // rows above them.
  for (const Case& c : cases) {
    // With the capture emptied first, ElementsAre demands exactly one line from each call, with no
    // extras.
    trace_.clear();
    c.call(AudioEngine::instance());
    EXPECT_THAT(trace_.lines(), ElementsAre(c.line));
  }
}

// Volumes print as the game gave them and are stored clamped.
TEST_F(AudioEngineTest, VolumesPrintAsGivenAndStoreClamped) {
  struct Case {
    float given;
    const char* printed;
    float stored;
  };
  // 100 prints as "100" but is stored as 1, and -1 is stored as 0. NaN needs its own row because
  // it compares false with both bounds, so a clamp built on plain comparisons could let it
  // through.
  const Case cases[] = {
      {100.f, "100", 1.f}, {10.f, "10", 1.f}, {1.f, "1", 1.f},   {0.5f, "0.5", 0.5f},
      {0.f, "0", 0.f},     {-1.f, "-1", 0.f}, {NAN, "nan", 0.f},
  };
  AudioEngine& audio = AudioEngine::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    trace_.clear();
    audio.setBackgroundMusicVolume(c.given);
    audio.setEffectsVolume(c.given);
    EXPECT_THAT(trace_.lines(), ElementsAre(std::string("audio: music volume ") + c.printed,
                                            std::string("audio: effect volume ") + c.printed));
    EXPECT_EQ(audio.backgroundMusicVolume(), c.stored);
    EXPECT_EQ(audio.effectsVolume(), c.stored);
  }
}

TEST_F(AudioEngineTest, InstallReplacesTheEngineAndNullRestoresASilentOne) {
  auto owned = std::make_unique<RecordingAudio>();
  // Taken before the move, which leaves owned null; the test has no other pointer to compare with
  // instance().
  RecordingAudio* installed = owned.get();
  AudioEngine::install(std::move(owned));
  EXPECT_EQ(&AudioEngine::instance(), installed);
  AudioEngine::instance().playEffect("click.mp3");
  ASSERT_EQ(installed->effectsPlayed().size(), 1u);

  AudioEngine::install(nullptr);
  auto* fresh = dynamic_cast<RecordingAudio*>(&AudioEngine::instance());
  ASSERT_NE(fresh, nullptr);
  // An empty record shows that this is a new engine, since the installed one had recorded an
  // effect. Comparing addresses would prove less, as a new object may reuse freed memory.
  EXPECT_TRUE(fresh->effectsPlayed().empty());
}

}  // namespace
}  // namespace engine
