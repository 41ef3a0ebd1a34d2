#include "engine/audio/web/web_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mp3_length.h"
#include "engine/audio/recording/recording_audio.h"
#include "tests/support/trace_capture.h"

namespace engine {
namespace {

using Bus = SoundGraph::Bus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kAssets = std::string(ORVANE_ASSET_DIR) + "/";
constexpr float kFrame = 1.0f / 60;

// What the back end asked of the browser's graph, and the graph's side of it: which decodes
// end how, whether the context runs, its clock. Shared with the test, so it outlives the
// engine that owns the graph.
struct Browser {
  struct Play {
    int source;
    std::string file;  // the game's name of the buffer's file
    Bus bus;
    bool loop;
    double offset;
    double at;  // the context's time when it started
    bool stopped = false;
  };
  std::map<int, std::string> pending;  // decodes asked for and not ended: buffer -> file
  std::map<int, std::string> kept;     // buffers asked for and not released
  std::vector<std::string> decodes;    // every decode asked for, in order
  std::vector<SoundGraph::Decoded> ended;
  std::vector<std::string> released;
  std::vector<Play> plays;
  std::map<Bus, std::vector<float>> gains;  // every gain set, by bus
  bool running = false;
  double time = 0;

  // Ends the decode of `file`: with the file's own length and `bytes`, or as a failure.
  void decoded(const std::string& file, bool ok = true, size_t bytes = 1000) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->second != file) continue;
      ended.push_back({it->first, ok, ok ? mp3FileSeconds(kAssets + file) : 0, ok ? bytes : 0,
                       ok ? "" : "EncodingError: Unable to decode audio data"});
      pending.erase(it);
      return;
    }
    ADD_FAILURE() << "no decode of " << file << " is going on";
  }
  void decodedAll() {
    while (!pending.empty()) decoded(pending.begin()->second);
  }
  // The sources that are heard now: not stopped, and a one-shot not played to its end.
  std::vector<Play> playing() const {
    std::vector<Play> out;
    for (const Play& p : plays)
      if (!p.stopped && (p.loop || p.offset + time - p.at < mp3FileSeconds(kAssets + p.file)))
        out.push_back(p);
    return out;
  }
};

class TestGraph : public SoundGraph {
 public:
  explicit TestGraph(std::shared_ptr<Browser> b) : b_(std::move(b)) {}
  void decode(int buffer, const std::string& path) override {
    const std::string file = path.substr(kAssets.size());
    b_->pending[buffer] = file;
    b_->kept[buffer] = file;
    b_->decodes.push_back(file);
  }
  std::vector<Decoded> takeDecoded() override { return std::exchange(b_->ended, {}); }
  void release(int buffer) override {
    b_->released.push_back(b_->kept.at(buffer));
    b_->kept.erase(buffer);
  }
  int play(int buffer, Bus bus, bool loop, double offset) override {
    const int source = static_cast<int>(b_->plays.size()) + 1;
    b_->plays.push_back({source, b_->kept.at(buffer), bus, loop, offset, b_->time});
    return source;
  }
  void stop(int source) override { b_->plays.at(source - 1).stopped = true; }
  void setGain(Bus bus, float gain) override { b_->gains[bus].push_back(gain); }
  bool running() const override { return b_->running; }
  double time() const override { return b_->time; }

 private:
  std::shared_ptr<Browser> b_;
};

struct Page {
  std::shared_ptr<Browser> browser = std::make_shared<Browser>();
  std::unique_ptr<WebAudio> audio;

  explicit Page(size_t budget = WebAudio::kBufferBudget)
      : audio(std::make_unique<WebAudio>(
            std::make_unique<TestGraph>(browser),
            [](const std::string& name) { return kAssets + name; }, budget)) {}
  // Frames of the fixed clock, as the page's frame loop brings them; the context's clock
  // runs with them while it runs.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (browser->running) browser->time += kFrame;
      audio->update(kFrame);
    }
  }
};

double secondsOf(const std::string& file) { return mp3FileSeconds(kAssets + file); }

// What the page hears of sounds asked for before it could play them: before the first
// touch unlocks sound, or while their buffers decode. A sound still meant to play when both
// are ready starts; the music and loops from their beginning, a one-shot where it has got to
// by the game's clock (from its beginning when only a few frames late); one that ended, or
// was stopped, never plays.
TEST(WebAudioTest, WhatWasAskedForEarlyStartsWhenTheGraphRunsAndItsBufferIsDecoded) {
  struct Expected {
    std::string file;
    Bus bus;
    bool loop;
    double offset;
  };
  struct Case {
    const char* name;
    std::function<void(AudioEngine&)> ask;
    int decoded_at;   // the frame at which the decodes end
    int unlocked_at;  // the frame of the first touch
    std::vector<Expected> plays;
  };
  const auto music = [](AudioEngine& a) { a.playBackgroundMusic("bg.mp3", true); };
  const std::vector<Case> cases = {
      {"the menu's music starts at the first touch, from its beginning",
       music,
       2,
       120,
       {{"bg.mp3", Bus::Music, true, 0}}},
      {"a looping effect starts at the first touch, from its beginning",
       [](AudioEngine& a) { a.playEffect("fry.mp3", true); },
       2,
       90,
       {{"fry.mp3", Bus::Effects, true, 0}}},
      {"a short effect that ended before the first touch is not played late",
       [](AudioEngine& a) { a.playEffect("click.mp3"); },
       2,
       60,
       {}},
      {"a long effect still going at the first touch starts where it has got to",
       [](AudioEngine& a) { a.playEffect("salt shaker_sound.mp3"); },
       2,
       30,
       {{"salt shaker_sound.mp3", Bus::Effects, false, 0.5}}},
      {"a line still speaking at the first touch is heard from where it has got to",
       [](AudioEngine& a) { a.playVoice("voice/drag_the_bowl.mp3"); },
       2,
       30,
       {{"voice/drag_the_bowl.mp3", Bus::Voice, false, 0.5}}},
      {"a line that ended before the first touch is not said late",
       [](AudioEngine& a) { a.playVoice("voice/tap_to_pour.mp3"); },
       2,
       300,
       {}},
      {"effects stopped before the first touch stay silent",
       [](AudioEngine& a) {
         a.playEffect("fry.mp3", true);
         a.playEffect("salt shaker_sound.mp3");
         a.stopAllEffects();
       },
       2,
       10,
       {}},
      {"a line stopped before the first touch stays silent",
       [](AudioEngine& a) {
         a.playVoice("voice/drag_the_bowl.mp3");
         a.stopVoice();
       },
       2,
       10,
       {}},
      {"stopped music stays silent",
       [](AudioEngine& a) {
         a.playBackgroundMusic("bg.mp3", true);
         a.stopBackgroundMusic();
       },
       2,
       10,
       {}},
      {"paused music waits for its resume",
       [](AudioEngine& a) {
         a.playBackgroundMusic("bg.mp3", true);
         a.pauseBackgroundMusic();
       },
       2,
       10,
       {}},
      {"an effect whose buffer decodes for a while starts where it has got to",
       [](AudioEngine& a) { a.playEffect("salt shaker_sound.mp3"); },
       12,
       0,
       {{"salt shaker_sound.mp3", Bus::Effects, false, 0.2}}},
      {"an effect decoded within a few frames starts from its beginning",
       [](AudioEngine& a) { a.playEffect("click.mp3"); },
       3,
       0,
       {{"click.mp3", Bus::Effects, false, 0}}},
      {"a short effect whose decode outlasts it is not played",
       [](AudioEngine& a) { a.playEffect("click.mp3"); },
       30,
       0,
       {}},
      {"the music waits for its buffer and starts from its beginning",
       music,
       40,
       0,
       {{"bg.mp3", Bus::Music, true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.browser->running = c.unlocked_at == 0;
    c.ask(*page.audio);
    for (int frame = 1; frame <= std::max(c.decoded_at, c.unlocked_at) + 2; ++frame) {
      if (frame == c.decoded_at) page.browser->decodedAll();
      if (frame == c.unlocked_at) page.browser->running = true;
      page.frames(1);
    }
    const std::vector<Browser::Play>& plays = page.browser->plays;
    ASSERT_EQ(plays.size(), c.plays.size());
    for (size_t i = 0; i < plays.size(); ++i) {
      EXPECT_EQ(plays[i].file, c.plays[i].file);
      EXPECT_EQ(plays[i].bus, c.plays[i].bus);
      EXPECT_EQ(plays[i].loop, c.plays[i].loop);
      EXPECT_NEAR(plays[i].offset, c.plays[i].offset, 1.5 * kFrame);
    }
  }
}

// What the game sees of its sound and what it writes to the trace follow what it asked for,
// timed by its frames as the silent back end of headless runs times them, whether the page
// may be heard yet or not: a page's trace is a headless run's.
TEST(WebAudioTest, TracesAndSpeaksFrameForFrameAsTheSilentBackEnd) {
  const std::vector<std::function<void(AudioEngine&)>> steps = {
      [](AudioEngine& a) { a.playBackgroundMusic("bg.mp3", true); },
      [](AudioEngine& a) { a.setBackgroundMusicVolume(0.8f); },
      [](AudioEngine& a) { a.playVoice("voice/drag_the_bowl.mp3"); },
      [](AudioEngine& a) { a.playEffect("cut_wid knief on board.mp3"); },
      [](AudioEngine& a) { a.playVoice("voice/tap_to_pour.mp3"); },
      [](AudioEngine& a) { a.stopVoice(); },
      [](AudioEngine& a) { a.playVoice("voice/slice_the_onion.mp3"); },
      [](AudioEngine& a) { a.playEffect("fry.mp3", true); },
      [](AudioEngine& a) { a.stopAllEffects(); },
      [](AudioEngine& a) { a.setEffectsVolume(100); },
      [](AudioEngine& a) { a.pauseBackgroundMusic(); },
      [](AudioEngine& a) { a.resumeBackgroundMusic(); },
      [](AudioEngine& a) { a.stopVoice(); },
  };
  // Frames after each step: some lines end between steps, some are cut short.
  const std::vector<int> gaps = {1, 5, 40, 20, 300, 3, 50, 60, 2, 1, 30, 10, 200};
  struct Run {
    std::vector<std::string> trace;
    std::vector<bool> speaking;
    std::vector<float> music_level;
  };
  const auto play = [&](AudioEngine& audio, const std::function<void()>& frame,
                        const std::function<float()>& level) {
    TraceCapture trace;
    Run run;
    for (size_t i = 0; i < steps.size(); ++i) {
      steps[i](audio);
      for (int f = 0; f < gaps[i]; ++f) {
        frame();
        run.speaking.push_back(audio.isVoiceSpeaking());
        run.music_level.push_back(level());
      }
    }
    run.trace = trace.lines();
    return run;
  };
  RecordingAudio silent([](const std::string& name) { return kAssets + name; });
  const Run expected = play(
      silent, [&] { silent.update(kFrame); }, [&] { return silent.musicLevel(); });
  ASSERT_THAT(expected.trace, ::testing::Contains("audio: voice stop"));

  struct Case {
    const char* name;
    bool running;
    bool decoded;
  };
  for (const Case& c : {Case{"before the first touch", false, false},
                        Case{"heard, buffers decoded at once", true, true},
                        Case{"heard, buffers never decoded", true, false}}) {
    SCOPED_TRACE(c.name);
    Page page;
    page.browser->running = c.running;
    const Run run = play(
        *page.audio,
        [&] {
          if (c.decoded) page.browser->decodedAll();
          page.frames(1);
        },
        [&] {
          const auto& music = page.browser->gains[Bus::Music];
          return music.empty() ? 1.f : music.back();
        });
    EXPECT_EQ(run.trace, expected.trace);
    EXPECT_EQ(run.speaking, expected.speaking);
    EXPECT_EQ(run.music_level, expected.music_level);
  }
}

TEST(WebAudioTest, TheMusicEffectsAndVoiceEachHaveTheirOwnBus) {
  Page page;
  page.browser->running = true;
  page.audio->playBackgroundMusic("bg.mp3", true);
  page.audio->playEffect("fry.mp3", true);
  page.audio->playVoice("voice/drag_the_bowl.mp3");
  page.browser->decodedAll();
  page.frames(30);
  page.audio->setEffectsVolume(0.5f);
  page.audio->setBackgroundMusicVolume(0.8f);
  const auto playing = page.browser->playing();
  ASSERT_EQ(playing.size(), 3u);
  std::map<Bus, std::string> on_bus;
  for (const auto& p : playing) on_bus[p.bus] = p.file;
  EXPECT_EQ(on_bus[Bus::Music], "bg.mp3");
  EXPECT_EQ(on_bus[Bus::Effects], "fry.mp3");
  EXPECT_EQ(on_bus[Bus::Voice], "voice/drag_the_bowl.mp3");
  // The music is ducked under the line; the voice's own gain is never turned.
  EXPECT_THAT(page.browser->gains[Bus::Effects], ElementsAre(0.5f));
  EXPECT_FLOAT_EQ(page.browser->gains[Bus::Music].back(), 0.8f * AudioEngine::kVoiceDuck);
  EXPECT_TRUE(page.browser->gains[Bus::Voice].empty());

  // Stopping the effects stops their sources and no other.
  page.audio->stopAllEffects();
  ASSERT_EQ(page.browser->playing().size(), 2u);
  for (const auto& p : page.browser->playing()) EXPECT_NE(p.bus, Bus::Effects);
}

// A line that started late at the first touch may still be heard when the game's clock has
// ended it; the next line stops it, so two lines never overlap.
TEST(WebAudioTest, ANewLineStopsTheLastOneWhereverItIs) {
  Page page;
  page.audio->playVoice("voice/drag_the_bowl.mp3");
  page.browser->decodedAll();
  page.frames(30);
  page.browser->running = true;
  page.frames(1);
  ASSERT_EQ(page.browser->playing().size(), 1u);
  page.frames(static_cast<int>(secondsOf("voice/drag_the_bowl.mp3") * 60));
  ASSERT_FALSE(page.audio->isVoiceSpeaking());
  page.audio->playVoice("voice/tap_to_pour.mp3");
  EXPECT_TRUE(page.browser->plays.at(0).stopped);
}

TEST(WebAudioTest, PausedMusicResumesWhereItWas) {
  Page page;
  page.browser->running = true;
  page.audio->playBackgroundMusic("bg.mp3", true);
  page.browser->decodedAll();
  page.frames(1);
  ASSERT_EQ(page.browser->plays.size(), 1u);
  // Past one whole loop of the track.
  const double track = secondsOf("bg.mp3");
  page.browser->time += track + 1.5;
  page.audio->pauseBackgroundMusic();
  EXPECT_FALSE(page.audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(page.browser->playing().empty());
  page.frames(60);
  EXPECT_EQ(page.browser->plays.size(), 1u) << "paused music started again by itself";
  page.audio->resumeBackgroundMusic();
  ASSERT_EQ(page.browser->plays.size(), 2u);
  EXPECT_NEAR(page.browser->plays[1].offset, 1.5, 1e-6);
  EXPECT_TRUE(page.browser->plays[1].loop);
}

// A file the browser cannot decode says so once, plays nothing, and is not decoded again
// each time the game asks for it; the rest plays on.
TEST(WebAudioTest, AFileThatCannotBeDecodedGivesOneLine) {
  TraceCapture trace;
  Page page;
  page.browser->running = true;
  page.audio->playBackgroundMusic("bg.mp3", true);
  page.audio->playEffect("bitesound.mp3");
  page.browser->decoded("bg.mp3");
  page.browser->decoded("bitesound.mp3", false);
  page.frames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(page.audio->playEffect("bitesound.mp3"), 0u);
    page.frames(30);
  }
  EXPECT_THAT(trace.linesOf("log"), ElementsAre(HasSubstr("bitesound.mp3 (EncodingError")));
  EXPECT_THAT(page.browser->decodes, ElementsAre("bg.mp3", "bitesound.mp3"));
  ASSERT_EQ(page.browser->playing().size(), 1u);
  EXPECT_EQ(page.browser->playing()[0].file, "bg.mp3");
}

// The decoded buffers stay within their budget: the one used longest ago goes first, and a
// sound meant to play keeps its own.
TEST(WebAudioTest, KeepsDecodedBuffersWithinTheirBudget) {
  Page page(2500);
  page.browser->running = true;
  page.audio->playEffect("fry.mp3", true);
  page.browser->decoded("fry.mp3", true, 1000);
  page.frames(1);
  for (const char* file : {"click.mp3", "bitesound.mp3", "cut_wid knief on board.mp3"}) {
    page.audio->playEffect(file);
    page.browser->decoded(file, true, 1000);
    page.frames(60);
  }
  EXPECT_THAT(page.browser->released, ElementsAre("click.mp3", "bitesound.mp3"));
  EXPECT_EQ(page.audio->bufferBytes(), 2000u);
  // The one it let go is decoded again when asked for, and plays.
  page.audio->playEffect("click.mp3");
  EXPECT_EQ(page.browser->decodes.back(), "click.mp3");
  page.browser->decoded("click.mp3", true, 1000);
  page.frames(1);
  EXPECT_THAT(page.browser->released,
              ElementsAre("click.mp3", "bitesound.mp3", "cut_wid knief on board.mp3"));
  EXPECT_EQ(page.audio->bufferBytes(), 2000u);
  ASSERT_EQ(page.browser->playing().size(), 2u);
  EXPECT_EQ(page.browser->playing()[0].file, "fry.mp3");
  EXPECT_EQ(page.browser->playing()[1].file, "click.mp3");

  // However many files fail, only a bounded number is remembered.
  for (int i = 0; i < 3 * static_cast<int>(WebAudio::kMaxBuffers); ++i) {
    page.audio->playEffect("missing" + std::to_string(i) + ".mp3");
    page.browser->ended.push_back({page.browser->pending.begin()->first, false, 0, 0, "no file"});
    page.browser->pending.clear();
    page.frames(1);
  }
  EXPECT_LE(page.audio->buffers(), WebAudio::kMaxBuffers);
}

TEST(WebAudioTest, DropsAnEffectBeyondItsLimitAsAMixerDoes) {
  Page page;
  std::vector<unsigned> ids;
  for (size_t i = 0; i < WebAudio::kMaxEffects; ++i)
    ids.push_back(page.audio->playEffect("fry.mp3", true));
  EXPECT_EQ(page.audio->playEffect("fry.mp3", true), 0u);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
  EXPECT_NE(ids.front(), 0u);
  page.audio->stopAllEffects();
  EXPECT_NE(page.audio->playEffect("fry.mp3", true), 0u);
}

TEST(WebAudioTest, GoingAwayStopsEverySourceAndReleasesEveryBuffer) {
  Page page;
  page.browser->running = true;
  page.audio->playBackgroundMusic("bg.mp3", true);
  page.audio->playEffect("fry.mp3", true);
  page.audio->playVoice("voice/drag_the_bowl.mp3");
  page.audio->playEffect("click.mp3");
  page.browser->decodedAll();
  page.frames(1);
  page.audio->playEffect("bitesound.mp3");  // still decoding
  ASSERT_EQ(page.browser->playing().size(), 4u);
  page.audio.reset();
  EXPECT_TRUE(page.browser->playing().empty());
  EXPECT_TRUE(page.browser->kept.empty());
}

}  // namespace
}  // namespace engine
