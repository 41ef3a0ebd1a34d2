/*
 * Checks how the audio engine acts through its process-wide instance, without playing any sound. A
 * test makes calls on the instance, and the recording engine behind it answers with trace lines
 * and state that the test compares. The calls go from volumes and effects to the voice, whose
 * lines end as simulated frames pass and duck the music meanwhile. Since the instance outlives a
 * test, the fixture installs a fresh one around each.
 */
#include "engine/audio/audio_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording/recording_audio.h"
#include "tests/support/trace_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class AudioEngineTest : public ::testing::Test {
 protected:
  // Installing null puts a new silent engine in place, so volumes, loops and played effects of an
  // earlier test cannot show up in this one.
  void SetUp() override { AudioEngine::install(nullptr); }
  void TearDown() override { AudioEngine::install(nullptr); }
  // Captures from before SetUp until the fixture is destroyed, so tests clear it just ahead of the
  // calls they want to compare.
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
  // The cases run in this order on one engine: pause, resume and stop follow a play. A call
  // without the loop argument must trace loop=0, and a file name with spaces is printed as it
  // stands, without quotes.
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
  for (const Case& c : cases) {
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
  // 100 is printed as 100 but stored as 1, and -1 is stored as 0. NaN has to become 0 explicitly:
  // a NaN that got through would fail the comparison below, as it equals nothing, not even itself.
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
  // The plain pointer is taken before the move, because owned is empty once install has the
  // engine. It is used only until the next install.
  RecordingAudio* installed = owned.get();
  AudioEngine::install(std::move(owned));
  EXPECT_EQ(&AudioEngine::instance(), installed);
  AudioEngine::instance().playEffect("click.mp3");
  ASSERT_EQ(installed->effectsPlayed().size(), 1u);

  AudioEngine::install(nullptr);
  auto* fresh = dynamic_cast<RecordingAudio*>(&AudioEngine::instance());
  ASSERT_NE(fresh, nullptr);
  // The effect played above was recorded by the replaced engine, so an empty list shows that this
  // one starts anew.
  EXPECT_TRUE(fresh->effectsPlayed().empty());
}

// The voice's files, with the game's names, where the asset step wrote them.
std::unique_ptr<RecordingAudio> voicedEngine() {
  return std::make_unique<RecordingAudio>(
      [](const std::string& name) { return std::string(ORVANE_ASSET_DIR) + "/" + name; });
}

void frames(int n) {
  // Time reaches the engine only as these steps of a sixtieth of a second, so frames(300) is five
  // seconds of sound without waiting. They go to whichever engine is installed at the time.
  for (int i = 0; i < n; ++i) AudioEngine::instance().update(1.0f / 60);
}

// The voice's trace says what a listener hears: each line that starts, and each one stopped
// before its end (by a new line or a stop); a stop with nothing speaking says nothing.
TEST_F(AudioEngineTest, TheVoiceTracesEachLineAndEachCutShort) {
  const std::string a = "voice/tap_to_pour.mp3", b = "voice/slice_the_onion.mp3";
  struct Case {
    const char* what;
    std::function<void(AudioEngine&)> calls;
    std::vector<std::string> lines;
  };
  // The frame counts lean on the length of the recording behind a: it must last longer than 10
  // frames, a sixth of a second, and end within 5 * 60 frames, five seconds. A recording outside
  // that range would change the expected lines.
  const Case cases[] = {
      {"a line", [&](AudioEngine& v) { v.playVoice(a); }, {"audio: voice play " + a}},
      {"a line replaced while it speaks",
       [&](AudioEngine& v) {
         v.playVoice(a);
         frames(10);
         v.playVoice(b);
       },
       {"audio: voice play " + a, "audio: voice stop", "audio: voice play " + b}},
      {"a line after the last one ended",
       [&](AudioEngine& v) {
         v.playVoice(a);
         frames(5 * 60);
         v.playVoice(b);
       },
       {"audio: voice play " + a, "audio: voice play " + b}},
      {"the same line again while it speaks",
       [&](AudioEngine& v) {
         v.playVoice(a);
         v.playVoice(a);
       },
       {"audio: voice play " + a, "audio: voice stop", "audio: voice play " + a}},
      {"a stop while it speaks, and another",
       [&](AudioEngine& v) {
         v.playVoice(a);
         v.stopVoice();
         v.stopVoice();
       },
       {"audio: voice play " + a, "audio: voice stop"}},
      {"a stop after its end",
       [&](AudioEngine& v) {
         v.playVoice(a);
         frames(5 * 60);
         v.stopVoice();
       },
       {"audio: voice play " + a}},
      {"a stop with nothing said", [](AudioEngine& v) { v.stopVoice(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Some cases end with a line still speaking. A new engine for each keeps that line from adding
    // a voice stop to the next case, and clearing after the install leaves only the lines of the
    // case's own calls.
    AudioEngine::install(voicedEngine());
    trace_.clear();
    c.calls(AudioEngine::instance());
    EXPECT_EQ(trace_.lines(), c.lines);
  }
}

// Under a line the track goes down to kVoiceDuck of the game's volume within kDuckAttack, and
// after it back up over kDuckRelease, frame by frame, with no trace line of its own: the
// game's volume calls alone are traced, and a volume the game sets meanwhile is ducked too.
TEST_F(AudioEngineTest, TheMusicDucksUnderTheVoiceAndComesBackWithoutATraceLine) {
  AudioEngine::install(voicedEngine());
  // The cast is valid because voicedEngine has just been installed; musicLevel and musicDuck are
  // read through this type.
  auto& audio = static_cast<RecordingAudio&>(AudioEngine::instance());
  audio.playBackgroundMusic("bg.mp3", true);
  audio.setBackgroundMusicVolume(0.8f);
  // Drops the lines for the music start and the 0.8 volume, so that the comparison at the end sees
  // only what follows.
  trace_.clear();
  // These counts must change together with kDuckAttack and kDuckRelease.
  constexpr int kAttackFrames = 6, kReleaseFrames = 18;  // 0.1 s and 0.3 s at 60 a second

  audio.playVoice("voice/drag_the_bowl.mp3");
  EXPECT_FLOAT_EQ(audio.musicLevel(), 0.8f) << "the duck moves with the frames";
  frames(1);
  EXPECT_LT(audio.musicLevel(), 0.8f);
  EXPECT_GT(audio.musicLevel(), 0.8f * AudioEngine::kVoiceDuck);
  // Completes the six attack frames, one having run above. The tolerance allows for rounding in
  // the summed float steps.
  frames(kAttackFrames - 1);
  EXPECT_NEAR(audio.musicLevel(), 0.8f * AudioEngine::kVoiceDuck, 1e-5);
  // No frame runs between this call and the next check: a new volume is ducked at once, without a
  // second fade.
  audio.setBackgroundMusicVolume(0.5f);
  EXPECT_NEAR(audio.musicLevel(), 0.5f * AudioEngine::kVoiceDuck, 1e-5);
  EXPECT_EQ(audio.backgroundMusicVolume(), 0.5f) << "the game's volume is its own";

  while (audio.isVoiceSpeaking()) frames(1);
  // Nine of the eighteen release frames, so the level must lie strictly between ducked and full.
  // The other nine bring it to the 0.5 set during the line, not the earlier 0.8.
  frames(kReleaseFrames / 2);
  EXPECT_GT(audio.musicLevel(), 0.5f * AudioEngine::kVoiceDuck);
  EXPECT_LT(audio.musicLevel(), 0.5f);
  frames(kReleaseFrames / 2);
  EXPECT_FLOAT_EQ(audio.musicLevel(), 0.5f);
  // An exact comparison: the release has to land on 1, not merely come near it.
  EXPECT_EQ(audio.musicDuck(), 1.f);
  EXPECT_EQ(trace_.lines(), (std::vector<std::string>{"audio: voice play voice/drag_the_bowl.mp3",
                                                      "audio: music volume 0.5"}));
}

// A long sound of the game goes on from an effect started looping until the effects stop.
TEST_F(AudioEngineTest, ALoopingEffectPlaysUntilTheEffectsStop) {
  AudioEngine& audio = AudioEngine::instance();
  struct Step {
    std::function<void()> call;
    bool looping;
  };
  // The steps share one engine, so each expected value depends on those before it. With fry.mp3
  // looping, neither a one-shot click nor an effects volume of 0 ends the loop; only
  // stopAllEffects does, and a loop can start again afterwards.
  const Step steps[] = {
      {[&] { audio.playEffect("click.mp3"); }, false},
      {[&] { audio.playEffect("fry.mp3", true); }, true},
      {[&] { audio.playEffect("click.mp3"); }, true},
      {[&] { audio.setEffectsVolume(0); }, true},
      {[&] { audio.stopAllEffects(); }, false},
      {[&] { audio.playEffect("mixer-sound.mp3", true); }, true},
      {[&] { audio.stopAllEffects(); }, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    s.call();
    EXPECT_EQ(audio.isLoopingEffectPlaying(), s.looping) << "step " << i++;
  }
}

}  // namespace
}  // namespace engine
