#include "engine/audio/sdl/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/trace_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A short mono 16-bit sine tone; the mixer reads WAV both as an effect and as music.
void writeToneWav(const fs::path& path) {
  // A fifth of a second: 4410 samples, or 8820 bytes of data.
  const uint32_t rate = 22050, samples = rate / 5;
  std::ofstream out(path, std::ios::binary);
  // Both helpers write the value's bytes as they lie in memory, which matches WAV's little-endian
  // fields only on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size of all that follows this field: 36 header bytes plus 8820 of data gives 8856.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // A peak of 8000 fits well within 16 bits. Samples go through int16_t first because converting a
  // negative double straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

class SdlMixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // One folder per process: CTest runs these cases side by side.
    dir_ = fs::path(::testing::TempDir()) / ("orvane_sdl_audio_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    writeToneWav(dir_ / "tone.wav");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Names resolve inside the test folder, as the game's names resolve under the asset root.
  std::unique_ptr<AudioEngine> create() {
    // The resolver captures the fixture, so the engine must not outlive it; the tests keep the
    // engine in a local variable.
    return SdlMixerAudio::create(
        [this](const std::string& name) { return (dir_ / name).string(); });
  }

  fs::path dir_;
  TraceCapture trace_;
};

TEST_F(SdlMixerAudioTest, PlaysARealFileAsMusicAndAsAnEffect) {
  auto audio = create();
  ASSERT_NE(audio, nullptr);

  // Looping keeps the 0.2 s tone from running out between the checks below.
  audio->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->setBackgroundMusicVolume(0.5f);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a volume change keeps the track playing";

  // The first effect loops so that its channel is still busy when the second one starts.
  const unsigned first = audio->playEffect("tone.wav", true);
  const unsigned second = audio->playEffect("tone.wav");  // from the cached chunk
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second) << "two effects at once use two channels";
  audio->setEffectsVolume(100);
  audio->stopAllEffects();

  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(trace_.linesOf("log").empty());
}

TEST_F(SdlMixerAudioTest, AMissingFileLogsOneLineNamingItAndPlaysNothing) {
  auto audio = create();
  ASSERT_NE(audio, nullptr);
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"music", [&] { audio->playBackgroundMusic("missing.mp3", true); }},
      {"effect", [&] { EXPECT_EQ(audio->playEffect("missing.mp3"), 0u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace_.clear();
    c.call();
    // Exactly one line is accepted, so a failure reported at two levels would fail here.
    EXPECT_THAT(trace_.linesOf("log"), ElementsAre(HasSubstr("missing.mp3")));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  }
}

TEST_F(SdlMixerAudioTest, NoDeviceGivesNullAfterOneLogLine) {
  // Replaces the driver chosen in SetUp; this is in time because no engine has been created yet in
  // this test.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_EQ(create(), nullptr);
  EXPECT_THAT(trace_.linesOf("log"), ElementsAre(HasSubstr("audio")));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(create(), nullptr) << "a failed attempt leaves the mixer ready for the next";
}

// The voice has a channel of its own: the effects, however many, never take it, and stopping
// them or turning them down leaves the line speaking at its full volume; a new line takes the
// place of the one speaking; a stopped line is silent at once.
TEST_F(SdlMixerAudioTest, TheVoiceSpeaksOnAChannelOfItsOwn) {
  auto audio = create();
  ASSERT_NE(audio, nullptr);
  audio->playVoice("tone.wav");
  EXPECT_TRUE(audio->isVoiceSpeaking());
  std::set<unsigned> ids;
  for (int i = 0; i < 12; ++i) ids.insert(audio->playEffect("tone.wav", true));
  ids.erase(0u);  // effects beyond the free channels are dropped
  EXPECT_EQ(ids.size(), 8u) << "eight channels for the effects";
  audio->setEffectsVolume(0);
  audio->stopAllEffects();
  EXPECT_TRUE(audio->isVoiceSpeaking());
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME) << "the voice's channel keeps its volume";

  for (int i = 0; i < 10; ++i) {
    // More lines than the mixer keeps decoded: each is loaded again as it comes.
    const std::string line = "line" + std::to_string(i) + ".wav";
    fs::copy_file(dir_ / "tone.wav", dir_ / line);
    audio->playVoice(line);
    EXPECT_TRUE(audio->isVoiceSpeaking()) << line;
  }
  audio->stopVoice();
  EXPECT_FALSE(audio->isVoiceSpeaking());
  EXPECT_TRUE(trace_.linesOf("log").empty());
}

// A line ends by itself when the device has played it (the dummy driver plays in real time),
// and the music comes back from under it over the frames that follow.
TEST_F(SdlMixerAudioTest, ALineEndsByItselfAndTheMusicComesBack) {
  auto audio = create();
  ASSERT_NE(audio, nullptr);
  audio->playBackgroundMusic("tone.wav", true);
  audio->playVoice("tone.wav");
  for (int i = 0; i < 6; ++i) audio->update(1.0f / 60);
  EXPECT_EQ(audio->musicDuck(), AudioEngine::kVoiceDuck);
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(MIX_MAX_VOLUME * AudioEngine::kVoiceDuck));
  for (int waited = 0; audio->isVoiceSpeaking() && waited < 5000; waited += 10) SDL_Delay(10);
  ASSERT_FALSE(audio->isVoiceSpeaking()) << "a 0.2 s line still speaks after 5 s";
  for (int i = 0; i < 18; ++i) audio->update(1.0f / 60);
  EXPECT_EQ(audio->musicDuck(), 1.f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerAudioTest, AMissingVoiceFileLogsOneLineAndSaysNothing) {
  auto audio = create();
  ASSERT_NE(audio, nullptr);
  audio->playVoice("tone.wav");
  trace_.clear();
  audio->playVoice("missing.mp3");
  EXPECT_THAT(trace_.linesOf("log"), ElementsAre(HasSubstr("missing.mp3")));
  EXPECT_FALSE(audio->isVoiceSpeaking()) << "the line before it was stopped";
}

}  // namespace
}  // namespace engine
