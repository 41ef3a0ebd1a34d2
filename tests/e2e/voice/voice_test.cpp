// The spoken instructions as the runner plays them: runner scripts (this folder's, and the
// cutting board's whole step) run in-process through the harness, as the headless program
// runs them, so that the trace and the recording back end's state (the music under the voice)
// are read side by side. Step 1's four texts in order; a quiet stretch; a line replaced while
// it speaks; a text set twice; sound off; the Voice setting off; the duck. And the whole
// demo: its trace without the voice's lines is the trace of the same demo with the voice off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/demo_parts.h"
#include "tests/support/dump_checks.h"
#include "tests/support/game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kPlay = "audio: voice play ";
const std::string kStop = "audio: voice stop";

std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << "no script " << path;
  return text.str();
}

// The voice's lines of `lines`, each up to the next dump in a group of its own (the last
// group after the last dump).
std::vector<Lines> voiceBetweenDumps(const Lines& lines) {
  std::vector<Lines> groups(1);
  for (const std::string& line : lines) {
    if (line.rfind("dump: ", 0) == 0) groups.emplace_back();
    if (orvane_test::isVoiceLine(line)) groups.back().push_back(line);
  }
  return groups;
}

Lines voiceLines(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines)
    if (orvane_test::isVoiceLine(line)) out.push_back(line);
  return out;
}

class VoiceScripts : public ::testing::Test {
 protected:
  // The game from its launch with the data folder `data` (a fresh one when empty), playing
  // the scripts `parts` (paths in the source tree) one after the other.
  explicit VoiceScripts(const std::string& data = "") : h(app::hooks(), options(data)) {}
  void play(const std::vector<std::string>& parts) {
    h.start();
    std::string script;
    for (const std::string& part : parts) script += sourceFile(part);
    std::istringstream in(script);
    std::string error;
    ASSERT_TRUE(engine::platform::runScript(in, "voice", h, &error)) << error;
  }
  Lines trace() const { return {h.lines().begin(), h.lines().end()}; }
  engine::RecordingAudio& audio() const {
    return static_cast<engine::RecordingAudio&>(engine::AudioEngine::instance());
  }

  TestHarness h;

 private:
  static engine::platform::HarnessOptions options(const std::string& data) {
    return gameOptions(false, ORVANE_ASSET_DIR, data);
  }
};

constexpr const char* kBoard = "tests/e2e/burgerscene1/burgerscene1.script";
constexpr const char* kToStepOne = "tests/e2e/voice/to_step_one.script";

TEST_F(VoiceScripts, StepOnesFourTextsAreSaidInOrderThenStepTwosFirst) {
  play({kBoard});
  Lines plays;
  for (const std::string& line : voiceLines(trace()))
    if (line != kStop) plays.push_back(line);
  EXPECT_EQ(plays,
            (Lines{kPlay + "voice/slice_the_cucumber.mp3", kPlay + "voice/slice_the_tomato.mp3",
                   kPlay + "voice/slice_the_onion.mp3", kPlay + "voice/slice_the_cheese.mp3",
                   kPlay + "voice/drag_the_bowl.mp3"}));
}

// Before twelve seconds of quiet, nothing more; just after, the line once more; forty seconds
// later, still only that once.
TEST_F(VoiceScripts, TwelveSecondsOfQuietSayTheLineOnceAndFortyStillOnce) {
  play({kToStepOne, "tests/e2e/voice/quiet.script"});
  const std::string cucumber = kPlay + "voice/slice_the_cucumber.mp3";
  EXPECT_EQ(voiceBetweenDumps(trace()), (std::vector<Lines>{{cucumber}, {cucumber}, {}, {}}));
}

// Step 2 opens with its first line, which it sets twice (the construction table, then the
// step it enters): said once. The bowl lifted at its pour place at once sets the next text:
// the first line stops mid-speech. A tap beside it sets that text again: nothing.
TEST_F(VoiceScripts, ALineReplacedMidSpeechStopsAndATextSetTwiceIsSaidOnce) {
  play({kBoard, "tests/e2e/voice/replaced.script"});
  const Lines lines = trace();
  const auto step2 = std::find(lines.begin(), lines.end(), "scene: burgerscene2");
  ASSERT_NE(step2, lines.end());
  EXPECT_EQ(voiceLines(Lines(step2, lines.end())),
            (Lines{kPlay + "voice/drag_the_bowl.mp3", kStop, kPlay + "voice/tap_to_add_it.mp3"}));
}

TEST_F(VoiceScripts, WithSoundOffNothingIsSaid) {
  play({"tests/e2e/voice/muted.script"});
  EXPECT_EQ(voiceLines(trace()), Lines{});
  // The step went on: the tomato's text is on the line.
  const Lines lines = trace();
  const orvane_test::Json dump = orvane_test::Json::parse(lines.back().substr(6));
  EXPECT_EQ(orvane_test::instructionText(dump), "slice the tomato");
}

// The window's key turns the voice off and writes the setting; the cutting board then plays
// every cut without a word.
TEST_F(VoiceScripts, WithTheVoiceOffTheEffectsStillPlay) {
  play({"tests/e2e/voice/voice_off.script", kBoard});
  EXPECT_TRUE(h.inOrder({"settings: Voice=false", "settings: flush"}, 0, nullptr));
  EXPECT_EQ(voiceLines(trace()), Lines{});
  EXPECT_EQ(h.count("audio: effect play cut_wid knief on board.mp3 loop=0"), 27);
}

// The stove opens with the layer's touches off, waiting for the knob: that is no busy game,
// and its line is said again twelve seconds after it appeared, not counting the transition
// it slid in with.
TEST_F(VoiceScripts, TheStoveWaitingForItsKnobIsNotBusy) {
  // Step 2's script up to the switch's last tap, which leaves for the stove a second later.
  std::string mixing = sourceFile("tests/e2e/burgerscene2/burgerscene2.script");
  mixing.resize(mixing.rfind("tap 685 180\n") + std::string("tap 685 180\n").size());
  h.start();
  std::istringstream in(sourceFile(kBoard) + mixing);
  std::string error;
  ASSERT_TRUE(engine::platform::runScript(in, "voice", h, &error)) << error;

  const std::string stove = kPlay + "voice/switch_on_the_stove.mp3";
  int frames = 0, on_the_stove = 0;
  while (h.count(stove) < 2 && frames++ < 30 * 60) {
    h.frames(1);
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!dynamic_cast<engine::TransitionMoveIn*>(running) &&
        running->mainLayer()->typeName() == "burgerscene3")
      ++on_the_stove;
  }
  EXPECT_EQ(h.count(stove), 2);
  EXPECT_NEAR(on_the_stove, 12 * 60, 2);
  auto* stove_scene =
      static_cast<engine::Layer*>(engine::Director::instance().getRunningScene()->mainLayer());
  EXPECT_FALSE(stove_scene->isTouchEnabled());
}

// The music goes down while step 1's first line is said and comes back after it, with no
// trace line of its own.
TEST_F(VoiceScripts, TheMusicGoesDownUnderTheVoiceAndBackAfterIt) {
  play({kToStepOne});
  const int from = static_cast<int>(h.lines().size());
  ASSERT_TRUE(audio().isVoiceSpeaking());
  h.frames(10);
  EXPECT_FLOAT_EQ(audio().musicLevel(), engine::AudioEngine::kVoiceDuck);
  int frames = 0;
  while (audio().isVoiceSpeaking() && frames++ < 600) h.frames(1);
  h.wait(0.5);
  EXPECT_FLOAT_EQ(audio().musicLevel(), 1.0f);
  for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
    EXPECT_NE(h.lines()[i].rfind("audio: music volume", 0), 0u) << h.lines()[i];
}

// The trace of the built-in playthrough, without its pictures, in a data folder of its own
// (named DATA in the trace) that holds `settings` as the game finds it at launch (none when
// empty).
Lines demoTrace(const std::string& name, const std::string& settings) {
  const std::string data = ::testing::TempDir() + "orvane_" + name + "_" + std::to_string(getpid());
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  if (!settings.empty()) std::ofstream(data + "/settings.json") << settings;
  // The analytics hits are withheld: an answer from a socket, which comes when it comes,
  // would order the log lines of two runs differently.
  engine::platform::GameHooks hooks = app::hooks();
  hooks.http.send = false;
  Lines lines;
  {
    TestHarness h(std::move(hooks), gameOptions(false, ORVANE_ASSET_DIR, data));
    h.start();
    std::istringstream in(withoutShots(app::demoScript()));
    std::string error;
    EXPECT_TRUE(engine::platform::runScript(in, "demo", h, &error)) << error;
    for (std::string line : h.lines()) {
      for (size_t at; (at = line.find(data)) != std::string::npos;)
        line.replace(at, data.size(), "DATA");
      lines.push_back(line);
    }
  }
  std::filesystem::remove_all(data);
  return lines;
}

// The voice adds its own lines and changes nothing else of what the game does: the whole
// demo's trace without them is, line for line, the trace of the demo played with the Voice
// setting off (set before the launch, so the game itself writes nothing of it).
TEST(WholeDemo, WithoutTheVoicesLinesItsTraceIsTheTraceWithTheVoiceOff) {
  const Lines off = demoTrace("voice_off", "{\"Voice\": false}");
  EXPECT_EQ(voiceLines(off), Lines{});
  EXPECT_GT(off.size(), 900u);
  const Lines on = demoTrace("voice_on", "");
  EXPECT_GT(voiceLines(on).size(), 40u) << "the demo's lines are said";
  Lines without;
  for (const std::string& line : on)
    if (!orvane_test::isVoiceLine(line)) without.push_back(line);
  EXPECT_EQ(without, off);
}

}  // namespace
