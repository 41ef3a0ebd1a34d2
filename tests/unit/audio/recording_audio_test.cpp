#include "engine/audio/recording/recording_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/trace_capture.h"
#include "tests/unit/assetgen/mp3_file.h"

namespace engine {
namespace {

// The sequence a scene goes through: start the track, go to the background and back, mute,
// leave.
TEST(RecordingAudioTest, KeepsTheStateOfATypicalSequence) {
  RecordingAudio audio;
  audio.playBackgroundMusic("bg.mp3", true);
  EXPECT_EQ(audio.musicFile(), "bg.mp3");
  EXPECT_TRUE(audio.musicLoops());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  audio.pauseBackgroundMusic();
  EXPECT_TRUE(audio.musicPaused());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  audio.resumeBackgroundMusic();
  EXPECT_FALSE(audio.musicPaused());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  audio.setBackgroundMusicVolume(0);
  audio.setEffectsVolume(0);
  EXPECT_EQ(audio.backgroundMusicVolume(), 0.f);
  EXPECT_EQ(audio.effectsVolume(), 0.f);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "muting keeps the track playing";

  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.musicStarted());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Stopping keeps the name, so musicFile() tells the last track requested and not whether one is
  // playing.
  EXPECT_EQ(audio.musicFile(), "bg.mp3");
}

TEST(RecordingAudioTest, PausingWithNoTrackLeavesNothingToResume) {
  RecordingAudio audio;
  audio.pauseBackgroundMusic();
  // A pause flag set with no track would linger and could make the next track look paused from its
  // start.
  EXPECT_FALSE(audio.musicPaused());
  audio.playBackgroundMusic("bg.mp3", false);
  EXPECT_FALSE(audio.musicLoops());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudioTest, RecordsEffectsWithDistinctIdsAndStopsThemAll) {
  RecordingAudio audio;
  const unsigned first = audio.playEffect("click.mp3");
  const unsigned second = audio.playEffect("mixer-sound.mp3", true);
  // Ids start above zero, which leaves 0 free to mean that no effect was started.
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  ASSERT_EQ(audio.effectsPlayed().size(), 2u);
  EXPECT_EQ(audio.effectsPlayed()[0].file, "click.mp3");
  EXPECT_FALSE(audio.effectsPlayed()[0].loop);
  EXPECT_EQ(audio.effectsPlayed()[1].file, "mixer-sound.mp3");
  EXPECT_TRUE(audio.effectsPlayed()[1].loop);
  // The effect that does not loop counts too: nothing here finishes by itself, so both run until
  // stopAllEffects().
  EXPECT_EQ(audio.effectsRunning(), 2u);

  audio.stopAllEffects();
  EXPECT_EQ(audio.effectsRunning(), 0u);
  EXPECT_EQ(audio.effectsPlayed().size(), 2u);
}

// A headless run of many game-hours plays effects without end; the record keeps only the
// latest ones, and the ids stay distinct.
TEST(RecordingAudioTest, KeepsABoundedRecordOfTheLatestEffects) {
  RecordingAudio audio;
  // Five times the limit makes the record discard old entries many times over, not just once.
  const unsigned kPlayed = 5 * RecordingAudio::kKeptEffects;
  unsigned last = 0;
  for (unsigned i = 0; i < kPlayed; ++i) {
    const unsigned id = audio.playEffect("effect" + std::to_string(i) + ".mp3");
    // Strictly rising ids are distinct without keeping a set of them, and starting from 0 also
    // proves the first id is not zero.
    EXPECT_GT(id, last);
    last = id;
  }
  ASSERT_EQ(audio.effectsPlayed().size(), RecordingAudio::kKeptEffects);
  EXPECT_EQ(audio.effectsPlayed().back().file, "effect" + std::to_string(kPlayed - 1) + ".mp3");
  EXPECT_EQ(audio.effectsPlayed().back().id, last);
  // The oldest kept index is the number played minus the limit: a limit of 100 would mean 500
  // played and effect400 to effect499 kept.
  EXPECT_EQ(audio.effectsPlayed().front().file,
            "effect" + std::to_string(kPlayed - RecordingAudio::kKeptEffects) + ".mp3");
  // Entries dropped from the record still count as running.
  EXPECT_EQ(audio.effectsRunning(), kPlayed);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The game's names resolve under the asset folder, as the harness has them.
RecordingAudio::PathResolver inAssets() {
  return [](const std::string& name) { return std::string(ORVANE_ASSET_DIR) + "/" + name; };
}

// Frames of the fixed clock, as the platform's frame loop brings them.
void frames(AudioEngine& audio, int n) {
  for (int i = 0; i < n; ++i) audio.update(1.0f / 60);
}

// A line speaks for as long as the decoder plays its file: through the frame where its end
// falls, not one frame more, whichever line it is.
TEST(RecordingAudioVoice, ALineSpeaksUntilTheFrameOfItsEnd) {
  for (const char* file :
       {"voice/tap_to_pour.mp3", "voice/drag_the_bowl.mp3", "voice/put_a_bun_on_it.mp3"}) {
    SCOPED_TRACE(file);
    RecordingAudio audio(inAssets());
    const double seconds = decodeMp3(std::string(ORVANE_ASSET_DIR) + "/" + file).seconds();
    ASSERT_GT(seconds, 0.3);
    const int last_frame = static_cast<int>(std::ceil(seconds * 60 - 1e-6));
    audio.playVoice(file);
    EXPECT_TRUE(audio.isVoiceSpeaking());
    frames(audio, last_frame - 1);
    EXPECT_TRUE(audio.isVoiceSpeaking()) << "after " << last_frame - 1 << " frames";
    frames(audio, 1);
    EXPECT_FALSE(audio.isVoiceSpeaking()) << "after " << last_frame << " frames";
    ASSERT_EQ(audio.voicesPlayed().size(), 1u);
    EXPECT_NEAR(audio.voicesPlayed()[0].seconds, seconds, 1e-4);
    EXPECT_FALSE(audio.voicesPlayed()[0].cut_short);
  }
}

// A new line stops the one still speaking; one that has ended is not cut short by the next.
TEST(RecordingAudioVoice, ANewLineCutsTheOneStillSpeakingShort) {
  RecordingAudio audio(inAssets());
  audio.playVoice("voice/drag_the_bowl.mp3");
  frames(audio, 30);
  audio.playVoice("voice/tap_to_pour.mp3");
  frames(audio, 240);
  audio.playVoice("voice/slice_the_onion.mp3");
  audio.stopVoice();
  ASSERT_EQ(audio.voicesPlayed().size(), 3u);
  EXPECT_TRUE(audio.voicesPlayed()[0].cut_short);
  EXPECT_FALSE(audio.voicesPlayed()[1].cut_short);
  EXPECT_TRUE(audio.voicesPlayed()[2].cut_short);
  EXPECT_EQ(audio.voiceFile(), "voice/slice_the_onion.mp3");
  EXPECT_EQ(audio.voiceLeft(), 0);
}

// A file that cannot be read speaks for no time at all, with one log line naming it; the
// next frame finds the channel silent and the music unducked.
TEST(RecordingAudioVoice, AnUnreadableFileSpeaksForNoTime) {
  TraceCapture trace;
  RecordingAudio audio(inAssets());
  audio.playVoice("voice/no_such_line.mp3");
  EXPECT_FALSE(audio.isVoiceSpeaking());
  EXPECT_THAT(trace.linesOf("log"), ElementsAre(HasSubstr("voice/no_such_line.mp3")));
  frames(audio, 1);
  EXPECT_EQ(audio.musicDuck(), 1.f);
  ASSERT_EQ(audio.voicesPlayed().size(), 1u);
  EXPECT_EQ(audio.voicesPlayed()[0].seconds, 0);
}

TEST(RecordingAudioVoice, StoppingTheEffectsLeavesTheVoiceSpeaking) {
  RecordingAudio audio(inAssets());
  audio.playVoice("voice/drag_the_bowl.mp3");
  audio.playEffect("fry.mp3", true);
  audio.stopAllEffects();
  EXPECT_TRUE(audio.isVoiceSpeaking());
}

}  // namespace
}  // namespace engine
