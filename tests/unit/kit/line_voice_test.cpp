// The voice of the instruction line, on a probe scene of the frame's rows: what is said when
// the line changes, shows and hides; the repeats (a tap on the line, a quiet stretch) and what
// holds them back (a tap that meant something else, a busy game); the sound button, the way
// home and the Voice setting; and the music's duck under a line.
#include "kit/line_voice.h"

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording/recording_audio.h"
#include "engine/store/settings_store.h"
#include "kit/effects.h"
#include "kit/game_scene.h"
#include "kit/hit_tests.h"
#include "kit/scene_class.h"
#include "kit/voice.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr float kLineX = 408, kLineY = 890;  // the probe's line, as step 1 has it
constexpr float kSoundX = 720, kSoundY = 945;
const std::string kCucumber = "audio: voice play voice/slice_the_cucumber.mp3";
const std::string kPour = "audio: voice play voice/tap_to_pour.mp3";
const std::string kSalt = "audio: voice play voice/tap_on_the_salt_bottle.mp3";
const std::string kStop = "audio: voice stop";

// A game scene with the frame's rows, a thing on the line that its touch handler takes while
// it is armed (a place the scene's rules give a meaning), and a button over the line's left
// end.
class VoiceProbe : public SceneClass<VoiceProbe, GameScene> {
 public:
  bool init() override {
    if (!engine::Layer::init()) return false;
    beginGameFrame();
    const Row rows[] = {
        sprite(&thing, "thing", "Icon.png", {kLineX, kLineY}),
        button(
            &button_item, &button_menu, "button", "Icon-Small.png",
            [this](engine::Node*) { ++pressed; }, {200, kLineY}, mean()),
        instructionLine("Slice the cucumber ", 60, {kLineX, kLineY}, 25),
        homeButton({52, 945}, mean()),
        soundButton({kSoundX, kSoundY}, mean()),
    };
    build(rows);
    endGameFrame("probe");
    return true;
  }
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
    touch_point = screenPoint(touches);
    if (armed && hits(thing, touch_point)) ++taken;
  }
  void onTouchesEnded(const std::vector<engine::Touch*>&) override { ++ended; }
  // A timed step of the scene: the frames of a pour.
  void pour() {
    runFrames(thing, "egg%d.png", 1, 5, 0.25f, [] {});
  }
  using GameScene::gameBusy;
  using GameScene::instruct;
  using GameScene::LineShown;
  void park() { SceneFrame::park(instruction); }

  engine::Sprite* thing = nullptr;
  engine::ImageMenuItem* button_item = nullptr;
  engine::Menu* button_menu = nullptr;
  bool armed = false;
  int taken = 0, ended = 0, pressed = 0;
};

class LineVoiceTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openProbe();
  }
  // A fresh probe, with no line of an earlier one still speaking.
  void openProbe() {
    engine::AudioEngine::instance().stopVoice();
    from_ = mark();
    engine::Director::instance().replaceScene(VoiceProbe::scene());
    h.frames(1);
    probe = dynamic_cast<VoiceProbe*>(layer());
    ASSERT_NE(probe, nullptr);
  }
  // The voice's lines since the probe opened, or since `from`.
  std::vector<std::string> said(int from = -1) const {
    std::vector<std::string> out;
    for (size_t i = static_cast<size_t>(from < 0 ? from_ : from); i < h.lines().size(); ++i)
      if (h.lines()[i].rfind("audio: voice ", 0) == 0) out.push_back(h.lines()[i]);
    return out;
  }
  engine::RecordingAudio& audio() const {
    return static_cast<engine::RecordingAudio&>(engine::AudioEngine::instance());
  }

  VoiceProbe* probe = nullptr;
  int from_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(LineVoiceTest, TheLineIsSaidWhenItShowsATextNotHeardSinceItLastShowed) {
  EXPECT_EQ(said(), Lines{kCucumber}) << "the opening text";
  using Shown = VoiceProbe::LineShown;
  struct Case {
    const char* what;
    Line text;
    Shown shown;
    Lines lines;
    double then_wait = 1.0 / 60;
  };
  // In turn, each from the line the case before left.
  const Case cases[] = {
      {"the same text again while it speaks", "Slice the cucumber ", Shown::Show, {}, 5},
      {"the same text again after it ended", "Slice the cucumber ", Shown::Show, {}},
      {"a new text", "Tap to pour", Shown::Show, {kPour}},
      {"a new text while the last still speaks",
       "Tap on the salt bottle",
       Shown::Show,
       {kStop, kSalt}},
      {"the same text, left as it was", "Tap on the salt bottle", Shown::AsItWas, {}},
      {"hidden", nullptr, Shown::Show, {}},
      {"a new text, left hidden", "Tap to pour", Shown::AsItWas, {}},
      {"shown with that text", "Tap to pour", Shown::Show, {kStop, kPour}, 5},
      {"hidden", nullptr, Shown::Show, {}},
      {"shown again with the same text", "Tap to pour", Shown::Show, {kPour}},
      {"hidden and shown again while it speaks", nullptr, Shown::Show, {}},
      {"the line goes on", "Tap to pour", Shown::Show, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int from = mark();
    probe->instruct(c.text, c.shown);
    h.wait(c.then_wait);
    EXPECT_EQ(said(from), c.lines);
  }
  // A parked line is visible, off the screen: a new text there is not said.
  probe->park();
  const int from = mark();
  probe->instruct("Tap to pour", Shown::AsItWas);
  h.wait(30);
  EXPECT_EQ(said(from), Lines{}) << "nor repeated";
}

// Twelve seconds without a touch say the line once more, forty still once; a touch anywhere
// starts a new stretch, and so does a new line.
TEST_F(LineVoiceTest, AQuietStretchSaysTheLineOnceMore) {
  h.wait(11.9);
  EXPECT_EQ(said(), Lines{kCucumber});
  h.wait(0.2);
  EXPECT_EQ(said(), (Lines{kCucumber, kCucumber}));
  h.wait(40);
  EXPECT_EQ(said(), (Lines{kCucumber, kCucumber})) << "once a stretch";

  int from = mark();
  h.tap(100, 100);  // on nothing
  h.wait(11.9);
  EXPECT_EQ(said(from), Lines{});
  h.wait(0.2);
  EXPECT_EQ(said(from), Lines{kCucumber});

  from = mark();
  h.wait(6);
  probe->instruct("Tap to pour");
  h.wait(11.9);
  EXPECT_EQ(said(from), Lines{kPour}) << "the new line's stretch starts with it";
  h.wait(0.2);
  EXPECT_EQ(said(from), (Lines{kPour, kPour}));
}

// While the game is busy the stretch stands still: a looping effect (a pour's sound, the
// mixer, the frying) or a timed step of the scene; it goes on where it stood afterwards.
TEST_F(LineVoiceTest, ABusyGameHoldsTheStretch) {
  struct Case {
    const char* what;
    std::function<void()> start;
    double busy;  // seconds
    std::function<void()> stop;
  };
  const Case cases[] = {
      {"a looping effect", [] { playEffect("fry.mp3", Loop::Forever); }, 20,
       [] { engine::AudioEngine::instance().stopAllEffects(); }},
      {"a timed step", [this] { probe->pour(); }, 5 * 0.25, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openProbe();
    h.wait(6);
    c.start();
    EXPECT_TRUE(probe->gameBusy());
    h.wait(c.busy - 1.0 / 60);
    EXPECT_TRUE(probe->gameBusy());
    c.stop();
    // The timed step ends with its call-back, a frame or two after its last picture.
    for (int i = 0; i < 3 && probe->gameBusy(); ++i) h.frames(1);
    EXPECT_FALSE(probe->gameBusy());
    h.wait(5.8);
    EXPECT_EQ(said(), Lines{kCucumber}) << "the stretch stood still";
    h.wait(0.3);
    EXPECT_EQ(said(), (Lines{kCucumber, kCucumber}));
  }
}

// A tap on the line says it again, and still reaches the scene's handlers; a tap off the line,
// a tap that the scene's hit test took (the place means something now) or a button over the
// line took, says nothing.
TEST_F(LineVoiceTest, ATapOnTheLineSaysItAgainWhenItMeantNothingElse) {
  h.wait(5);
  struct Case {
    const char* what;
    float x, y;
    bool armed;
    Lines lines;
  };
  const Case cases[] = {
      {"on the line", kLineX + 60, kLineY, false, {kCucumber}},
      {"off the line", kLineX, kLineY - 200, false, {}},
      {"on the line where the scene takes the touch", kLineX, kLineY, true, {}},
      {"on the line beside what the scene takes", kLineX + 200, kLineY, true, {kCucumber}},
      {"on the button over the line", 200, kLineY, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probe->armed = c.armed;
    const int from = mark(), ended = probe->ended, pressed = probe->pressed;
    h.tap(c.x, c.y);
    h.frames(1);
    EXPECT_EQ(said(from), c.lines);
    h.wait(5);  // the line ends before the next case
    const bool on_button = c.x == 200;
    EXPECT_EQ(probe->ended, ended + (on_button ? 0 : 1)) << "the scene's handler had the tap";
    EXPECT_EQ(probe->pressed, pressed + (on_button ? 1 : 0));
  }
  EXPECT_EQ(probe->taken, 1);
}

TEST_F(LineVoiceTest, TheSoundButtonSilencesTheVoiceAndHomeStopsIt) {
  h.tap(kSoundX, kSoundY);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(said(), (Lines{kCucumber, kStop}));
  probe->instruct("Tap to pour");
  h.wait(20);
  EXPECT_EQ(said(), (Lines{kCucumber, kStop})) << "nothing new, no repeat";
  h.tap(kSoundX, kSoundY);
  probe->instruct("Tap on the salt bottle");
  EXPECT_EQ(said(), (Lines{kCucumber, kStop, kSalt}));
  h.tap(52, 945);
  EXPECT_EQ(said(), (Lines{kCucumber, kStop, kSalt, kStop}));
}

// The Voice setting: on while the store has nothing under its key; the key of the window turns
// only the voice off (the effects play on) and writes it; a new game reads it back.
TEST_F(LineVoiceTest, TheVoiceSettingTurnsOnlyTheVoiceOffAndIsKept) {
  EXPECT_FALSE(anyAfter("settings: Voice", 0)) << "a game that never changes it writes nothing";
  EXPECT_TRUE(voiceOn());
  ASSERT_TRUE(h.key('v'));
  EXPECT_TRUE(inOrder({"settings: Voice=false", "settings: flush", kStop}, from_));
  EXPECT_FALSE(voiceOn());
  const int from = mark();
  probe->instruct("Tap to pour");
  playEffect("click.mp3", Loop::Once);
  h.wait(20);
  EXPECT_EQ(said(from), Lines{});
  EXPECT_TRUE(h.has("audio: effect play click.mp3 loop=0"));
  EXPECT_FALSE(h.key('q')) << "a key the game gives no meaning";

  engine::SettingsStore::instance().open(engine::SettingsStore::instance().path());
  EXPECT_FALSE(voiceOn()) << "read back from the file";
  ASSERT_TRUE(h.key('v'));
  EXPECT_TRUE(h.has("settings: Voice=true"));
  EXPECT_TRUE(voiceOn());
}

// Under a line the music goes down, and after it back to the game's volume; no trace line
// says so.
TEST_F(LineVoiceTest, TheMusicGoesDownUnderTheLineAndBackAfterIt) {
  const float full = audio().backgroundMusicVolume();
  h.frames(10);
  EXPECT_TRUE(audio().isVoiceSpeaking());
  EXPECT_FLOAT_EQ(audio().musicLevel(), full * engine::AudioEngine::kVoiceDuck);
  while (audio().isVoiceSpeaking()) h.frames(1);
  h.wait(0.5);
  EXPECT_FLOAT_EQ(audio().musicLevel(), full);
  EXPECT_FALSE(anyAfter("audio: music volume", from_));
}

}  // namespace
