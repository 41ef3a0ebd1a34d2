/*
 * Drives RecordingAudio directly and checks the state it keeps in place of making sound. For
 * music, started and paused are separate flags, and a track counts as playing only when it is
 * started and not paused. Effects go into a bounded record while a separate count tracks those
 * running, so the two numbers can differ.
 */
#include "engine/audio/recording/recording_audio.h"

#include <gtest/gtest.h>

#include <string>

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
