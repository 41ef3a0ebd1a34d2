// The frame that every game scene shares, seen through step 1: the sound button, the muted
// start of a new scene, the home button and back key and the way home the shell installs; and
// through a probe scene, the instruction line.
#include "kit/game_scene.h"

#include <functional>

#include "app/scene_moves.h"
#include "kit/scene_class.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr float kSoundX = 720, kSoundY = 945;  // step 1's sound button
constexpr float kHomeX = 52, kHomeY = 945;

TEST_F(GameTest, TheSoundButtonTogglesPicturesVolumesAndTheGlobal) {
  openStepOne();
  ASSERT_EQ(soundPicture(), "sound_on.png");

  int from = mark();
  h.tap(kSoundX, kSoundY);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(soundPicture(), "soff.png");
  EXPECT_TRUE(inOrder({"audio: music volume 0", "audio: effect volume 0"}, from));
  // Muting changes volumes only: the track goes on.
  EXPECT_FALSE(anyAfter("audio: music pause", from));
  EXPECT_FALSE(anyAfter("audio: music stop", from));

  from = mark();
  h.tap(kSoundX, kSoundY);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(soundPicture(), "sound_on.png");
  EXPECT_TRUE(inOrder({"audio: effect volume 1", "audio: music volume 1"}, from));
}

TEST_F(GameTest, ANewSceneBuiltWhileMutedShowsTheOffPictureAndStartsTheTrackSilently) {
  openStepOne();
  h.tap(kSoundX, kSoundY);
  h.tap(kHomeX, kHomeY);
  h.frames(1);
  ASSERT_EQ(layerType(), "HelloWorld");

  const int from = mark();
  h.down(575, 302);
  h.up(575, 302);
  h.frames(1);
  ASSERT_EQ(layerType(), "burgerscene1");
  EXPECT_EQ(soundPicture(), "soff.png");
  EXPECT_TRUE(inOrder({"audio: effect stop all", "audio: music play bg.mp3 loop=1"}, from));
  // Nothing turns the volumes back up.
  EXPECT_FALSE(anyAfter("audio: music volume", from));
  EXPECT_FALSE(anyAfter("audio: effect volume", from));

  // One tap restores both volumes.
  const int again = mark();
  h.tap(kSoundX, kSoundY);
  EXPECT_TRUE(inOrder({"audio: effect volume 1", "audio: music volume 1"}, again));
}

TEST_F(GameTest, HomeAndTheBackKeyOpenAFreshMenuAtOnce) {
  struct Case {
    const char* name;
    bool back_key;
  };
  for (const Case& c : {Case{"home button", false}, Case{"back key", true}}) {
    SCOPED_TRACE(c.name);
    if (layerType() != "burgerscene1") {
      if (layerType() == "HelloWorld") {
        h.down(575, 302);
        h.up(575, 302);
        h.frames(1);
      } else {
        openStepOne();
      }
    }
    const engine::Node* step = layer();
    if (c.back_key)
      h.back();
    else
      h.tap(kHomeX, kHomeY);
    // The change is due at the start of the next frame, without a transition.
    EXPECT_EQ(layer(), step);
    h.frames(1);
    EXPECT_EQ(layerType(), "HelloWorld");
    EXPECT_NE(layer(), step);
  }
}

}  // namespace

namespace {

TEST_F(GameTest, AViewScaleRequestShrinksTheGameSceneUnderItsTopEdgeAndTheNextOpensFull) {
  openStepOne();
  engine::Node* step = layer();
  ASSERT_TRUE(h.native("ScaleMyView", "90"));
  EXPECT_TRUE(h.has("log: 90 View Scale"));
  h.wait(0.25);
  EXPECT_GT(step->getScaleY(), 0.91f);
  EXPECT_LT(step->getScaleY(), 1.0f);
  h.wait(0.3);
  EXPECT_FLOAT_EQ(step->getScaleY(), 0.91f);
  EXPECT_FLOAT_EQ(step->getScaleX(), 1.0f);
  // The top edge stays where it was; a strip at the bottom is free for the banner.
  const engine::Rect box = step->getBoundingBox();
  EXPECT_FLOAT_EQ(box.maxY(), 1024.0f);
  EXPECT_NEAR(box.minY(), 1024.0f * 0.09f, 0.01f);

  h.back();
  h.frames(1);
  ASSERT_EQ(layerType(), "HelloWorld");
  EXPECT_FLOAT_EQ(layer()->getScaleY(), 1.0f);
  h.frames(40);
  EXPECT_FLOAT_EQ(layer()->getScaleY(), 1.0f);
}

// A request that comes between the same two frames as a scene change, before or after it,
// belongs to the scene that goes: the new one opens at full height and shrinks only on a
// request of its own.
TEST_F(GameTest, AViewScaleRequestBesideASceneChangeLeavesTheNewSceneFull) {
  openMenu();
  for (bool request_first : {true, false}) {
    SCOPED_TRACE(request_first ? "request, then the start sign" : "start sign, then request");
    if (request_first) {
      ASSERT_TRUE(h.native("ScaleMyView", "60"));
    }
    h.down(575, 302);
    h.up(575, 302);
    if (!request_first) {
      ASSERT_TRUE(h.native("ScaleMyView", "60"));
    }
    h.frames(40);
    ASSERT_EQ(layerType(), "burgerscene1");
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 1.0f);

    ASSERT_TRUE(h.native("ScaleMyView", "60"));
    h.frames(40);
    EXPECT_FLOAT_EQ(layer()->getScaleY(), 0.61f);
    h.back();
    h.frames(1);
    ASSERT_EQ(layerType(), "HelloWorld");
  }
}

}  // namespace

namespace {

// A game scene with the frame's rows and nothing else, whose instruction line the tests set.
class FrameProbe : public SceneClass<FrameProbe, GameScene> {
 public:
  bool init() override {
    if (!engine::Layer::init()) return false;
    beginGameFrame();
    const Row rows[] = {
        instructionLine("Slice the cucumber ", 60, {408, 890}, 25),
        homeButton({52, 945}, mean()),
        soundButton({720, 945}, mean()),
    };
    build(rows);
    endGameFrame("probe");
    return true;
  }
  using GameScene::instruct;
  using GameScene::LineShown;
  const engine::Label* line() const { return instruction; }
};

TEST_F(GameTest, TheInstructionLineTakesEachTextInItsPlaceAndHidesOnNone) {
  engine::Director::instance().replaceScene(FrameProbe::scene());
  h.frames(1);
  auto* probe = dynamic_cast<FrameProbe*>(layer());
  ASSERT_NE(probe, nullptr);
  const engine::Label* line = probe->line();
  const engine::Vec2 at = line->getPosition();

  using Shown = FrameProbe::LineShown;
  struct Case {
    Line text;
    Shown shown;
    const char* want_text;
    bool want_visible;
  };
  // In turn, each from the line the case before left.
  const Case cases[] = {
      {"Tap to pour", Shown::Show, "Tap to pour", true},
      {nullptr, Shown::Show, "Tap to pour", false},  // hidden, its text kept
      {"Tap on the salt bottle", Shown::Show, "Tap on the salt bottle", true},  // shown again
      {nullptr, Shown::AsItWas, "Tap on the salt bottle", false},
      {"Drag patty back \n to the container", Shown::AsItWas, "Drag patty back \n to the container",
       false},  // a hidden line stays hidden
      {"switch on the mixture", Shown::Show, "switch on the mixture", true},
      {"Drag the dish with egg", Shown::AsItWas, "Drag the dish with egg",
       true},  // a shown one stays shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text.text() : "(none)");
    probe->instruct(c.text, c.shown);
    EXPECT_EQ(line->getString(), c.want_text);
    EXPECT_EQ(line->isVisible(), c.want_visible);
    EXPECT_EQ(line->getPosition(), at);
    EXPECT_EQ(line->getFontSize(), 60);
  }
}

// The way home is the shell's: the toolkit runs whatever was installed, and nothing when
// nothing is. Each test ends with the shell's own way back in place.
class WayHomeTest : public GameTest {
 protected:
  void TearDown() override { app::installSceneMoves(); }
};

TEST_F(WayHomeTest, TheHomeButtonAndTheBackKeyTakeTheWayTheShellInstalled) {
  openStepOne();
  const engine::Node* step = layer();
  int taken = 0;
  GameScene::setWayHome([&taken] { ++taken; });
  h.tap(kHomeX, kHomeY);
  h.back();
  h.frames(1);
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(layer(), step);  // that way leads nowhere else

  GameScene::setWayHome(nullptr);
  const int from = mark();
  h.tap(kHomeX, kHomeY);
  h.back();
  h.frames(1);
  EXPECT_EQ(h.count("log: no way home is installed"), 2);
  EXPECT_EQ(layer(), step);
  EXPECT_FALSE(anyAfter("scene: ", from));

  // The shell's way, installed again, opens a fresh main menu.
  app::installSceneMoves();
  h.tap(kHomeX, kHomeY);
  h.frames(1);
  EXPECT_EQ(layerType(), "HelloWorld");
  EXPECT_EQ(taken, 2);
}

}  // namespace
