// The built-in playthrough, from the launch to the last bite, in-process through the harness
// without drawing: the script the program's --demo plays, checked by what the game did along
// the way: the scenes in order, every instruction the child was given, the sounds, the
// analytics hits and the calls to the host.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Each instruction a scene shows, in order, recorded once a frame: (scene class, text).
// A scene is told from the one before by the trace's `scene:` lines, so a step built again
// (the reset) shows its first text again.
class Instructions {
 public:
  explicit Instructions(const TestHarness& h) : h_(h), probe_(engine::Node::create()) {
    engine::Director::instance().scheduler().scheduleUpdate(
        probe_.get(), [this](float) { sample(); }, false);
  }
  ~Instructions() { engine::Director::instance().scheduler().unscheduleUpdate(probe_.get()); }
  Instructions(const Instructions&) = delete;
  Instructions& operator=(const Instructions&) = delete;

  void sample() {
    for (; scanned_ < h_.lines().size(); ++scanned_)
      if (h_.lines()[scanned_].rfind("scene: ", 0) == 0) ++scenes_;
    engine::Scene* s = engine::Director::instance().getRunningScene();
    if (!s || dynamic_cast<engine::TransitionMoveIn*>(s)) return;
    engine::Node* layer = s->mainLayer();
    auto* label =
        layer ? dynamic_cast<engine::Label*>(layer->getChildByName("instruction")) : nullptr;
    if (!label) return;
    if (scenes_ == last_scene_ && label->getString() == last_text_) return;
    last_scene_ = scenes_;
    last_text_ = label->getString();
    seen.emplace_back(layer->typeName(), last_text_);
  }

  std::vector<std::pair<std::string, std::string>> seen;

 private:
  const TestHarness& h_;
  engine::RefPtr<engine::Node> probe_;
  size_t scanned_ = 0;
  int scenes_ = 0, last_scene_ = -1;
  std::string last_text_;
};

class WholeGameTest : public GameTest {
 protected:
  void SetUp() override {
    startGame();
    Instructions texts(h);
    std::istringstream demo(app::demoScript());
    ASSERT_TRUE(engine::platform::runScript(demo, "demo", h, &error_)) << error_;
    texts.sample();
    instructions_ = texts.seen;
  }

  // The trace lines that start with `prefix`, in order.
  Lines starting(const std::string& prefix) const {
    Lines out;
    for (const std::string& l : h.lines())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // The index of the line `line`, at or after `from`; fails the test when there is none.
  int at(const std::string& line, int from = 0) const {
    const int i = h.find(line, from);
    EXPECT_GE(i, 0) << "no line '" << line << "'";
    return i;
  }
  int count(const std::string& line, int from, int to) const {
    int n = 0;
    for (int i = from; i < to; ++i) n += h.lines()[static_cast<size_t>(i)] == line;
    return n;
  }

  std::string error_;
  std::vector<std::pair<std::string, std::string>> instructions_;
};

TEST_F(WholeGameTest, TheScenesComeInOrderAndStepFourIsBuiltAgainByItsReset) {
  EXPECT_EQ(starting("scene: "),
            (Lines{"scene: SplashActivity", "scene: HelloWorld", "scene: burgerscene1",
                   "scene: burgerscene2", "scene: burgerscene3", "scene: burgerscene4",
                   "scene: burgerscene4"}));
  ASSERT_EQ(layerType(), "burgerscene4");
  // It ends in the eating view, where the home button is the only control left.
  const engine::Node* home = layer()->getChildByName("home_menu");
  const engine::Node* done = layer()->getChildByName("done_menu");
  ASSERT_NE(home, nullptr);
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(home->isVisible());
  EXPECT_FALSE(done->isVisible());
  // Nothing the child did was refused.
  EXPECT_EQ(starting("message: "), Lines{});
}

TEST_F(WholeGameTest, EveryStepGivesItsInstructionsInOrder) {
  const std::string assembly =
      "Tap on any options available on the \n  above scroll to decorate your burger!";
  std::vector<std::pair<std::string, std::string>> want = {
      {"burgerscene1", "Slice the cucumber "},
      {"burgerscene1", "slice the tomato"},
      {"burgerscene1", "slice the onion"},
      {"burgerscene1", "slice the cheese"},
      {"burgerscene2", "Drag the bowl filled with \n mined chicken"},
      {"burgerscene2", "Tap to add it into bowl"},
      {"burgerscene2", "Drag the dish with egg"},
      {"burgerscene2", "Tap to add it into bowl"},
      {"burgerscene2", "Drag the syrup bottle"},
      {"burgerscene2", "Tap to pour"},
      {"burgerscene2", "Drag pepper bottle"},
      {"burgerscene2", "Tap to pour"},
      {"burgerscene2", "Drag the salt bottle"},
      {"burgerscene2", "Tap to pour"},
      {"burgerscene2", "Tap on the mixture"},
      {"burgerscene2", "switch on the mixture"},
      {"burgerscene2", "switch off the mixture"},
      {"burgerscene3", "Switch on the stove"},
  };
  // Each patty: into the pan, salt, pepper, back to the plate.
  for (int patty = 1; patty <= 3; ++patty)
    for (const char* text :
         {"Drag the patty into the pan", "Tap on the salt bottle", "Tap to pour",
          "Tap on the pepper bottle", "Tap to pour", "Drag patty back \n to the container"})
      want.emplace_back("burgerscene3", text);
  for (const char* text : {"Drag onion pieces into pan", "Tap on the salt bottle", "Tap to pour",
                           "Tap on the pepper bottle", "Tap to pour",
                           "Drag onion pieces back \n to the container", "Switch off the stove"})
    want.emplace_back("burgerscene3", text);
  want.emplace_back("burgerscene4", assembly);  // the first try
  want.emplace_back("burgerscene4", assembly);  // after the reset
  EXPECT_EQ(instructions_, want);
}

TEST_F(WholeGameTest, TheSoundsFollowThePlay) {
  const int board = at("scene: burgerscene1"), bowl = at("scene: burgerscene2", board);
  const int stove = at("scene: burgerscene3", bowl), assembly = at("scene: burgerscene4", stove);
  const int end = static_cast<int>(h.lines().size());
  ASSERT_TRUE(board >= 0 && bowl >= 0 && stove >= 0 && assembly >= 0) << "a step never ran";
  // One cut sound per stroke, all on the board.
  EXPECT_EQ(count("audio: effect play cut_wid knief on board.mp3 loop=0", board, bowl), 27);
  EXPECT_EQ(h.count("audio: effect play cut_wid knief on board.mp3 loop=0"), 27);
  // A click for each touch that goes down on an ingredient: a drag and a tap for each of five.
  EXPECT_EQ(count("audio: effect play click.mp3 loop=0", bowl, stove), 10);
  // The background track starts in the menu and in every step, the reset's too.
  EXPECT_EQ(h.count("audio: music play bg.mp3 loop=1"), 6);

  // The looping sounds in the order they start: two pours, two shakes, the mixer started
  // twice (its head, then the food), four fryings. Each is stopped before the next starts,
  // and within its step.
  const Lines loops = {"syrup_sound.mp3",
                       "syrup_sound.mp3",
                       "salt shaker_sound.mp3",
                       "salt shaker_sound.mp3",
                       "mixer-sound.mp3",
                       "mixer-sound.mp3",
                       "fry.mp3",
                       "fry.mp3",
                       "fry.mp3",
                       "fry.mp3"};
  Lines started;
  for (int i = 0; i < end; ++i) {
    const std::string& l = h.lines()[static_cast<size_t>(i)];
    const std::string play = "audio: effect play ";
    if (l.rfind(play, 0) != 0 || l.find(" loop=1") == std::string::npos) continue;
    const std::string sound = l.substr(play.size(), l.size() - play.size() - 7);
    started.push_back(sound);
    const int stop = h.find("audio: effect stop all", i + 1);
    ASSERT_GE(stop, 0) << sound << " is never stopped";
    for (int j = i + 1; j < stop; ++j)
      EXPECT_EQ(h.lines()[static_cast<size_t>(j)].find(" loop=1"), std::string::npos)
          << sound << " still plays when another loop starts";
    EXPECT_LT(stop, sound == "fry.mp3" ? assembly : stove) << sound << " outlives its step";
  }
  EXPECT_EQ(started, loops);

  // A bite sound at every touch in the eating view, and none before it.
  const int eating = at("host: showInterstitialAd", assembly);
  ASSERT_GE(eating, 0);
  EXPECT_EQ(count("audio: effect play bitesound.mp3 loop=0", 0, eating), 0);
  EXPECT_EQ(count("audio: effect play bitesound.mp3 loop=0", eating, end), 28);
}

TEST_F(WholeGameTest, EveryScreenIsReportedOnceAVisitInOrder) {
  Lines screens;
  for (const std::string& hit : starting("http: GET ")) {
    const size_t cd = hit.find("&cd="), end = hit.find('&', cd + 1);
    ASSERT_NE(cd, std::string::npos) << hit;
    screens.push_back(hit.substr(cd + 4, end - cd - 4));
  }
  EXPECT_EQ(screens, (Lines{"Helloworld", "Orvane_Scene1", "Orvane_Scene2", "Orvane_Scene3",
                            "BurgerScene4", "BurgerScene4"}));
}

TEST_F(WholeGameTest, TheHostIsCalledAsEachScreenOpensAndAtTheDonePress) {
  const Lines game_scene = {"host: hideMore", "host: mainScreenFalse"};
  Lines want = {"host: hideMore",                                // splash
                "host: showMore",       "host: mainScreenTrue",  // menu
                "host: hideMore",       "host: showInterstitialAd",
                "host: mainScreenFalse"};  // step 1, with its full-screen ad
  for (int step = 2; step <= 5; ++step)
    want.insert(want.end(), game_scene.begin(), game_scene.end());
  want.push_back("host: showInterstitialAd");  // the done press
  EXPECT_EQ(starting("host: "), want);
  // The second ad comes with the done press, in the step built again by the reset.
  const int first = at("scene: burgerscene4");
  ASSERT_GE(first, 0);
  const int rebuilt = at("scene: burgerscene4", first + 1);
  ASSERT_GE(rebuilt, 0);
  EXPECT_GE(h.find("host: showInterstitialAd", rebuilt), 0);
}

}  // namespace
