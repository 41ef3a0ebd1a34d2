// The mixing bowl driven in-process through the harness, with the real pictures: their sizes
// decide what a touch at the start place, at the pour position and on the mixer head hits.
#include "scenes/burgerscene2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "globals/globals.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::Vec2;

constexpr Vec2 kPark{20000, 20000};
constexpr Vec2 kMixerHead{570, 330};
constexpr Vec2 kSwitch{685, 180};
constexpr Vec2 kSoundButton{720, 950};
constexpr Vec2 kHomeButton{52, 950};
constexpr Vec2 kEmptySpot{80, 600};  // nothing of the scene lies there
constexpr const char* kClick = "audio: effect play click.mp3 loop=0";
constexpr const char* kLoud = "audio: effect volume 100";
constexpr const char* kStopAll = "audio: effect stop all";
constexpr const char* kMixerSound = "audio: effect play mixer-sound.mp3 loop=1";

struct Item {
  const char* name;
  Vec2 start, pour;
  const char* text;          // while it is due
  const char* release_text;  // once dropped at its pour position
  const char* frames;        // the pour's pictures: frames + 1..count + ".png"
  int count;
  Vec2 picked_arrow;  // where a touch on it sets the arrow
  std::vector<const char*> shown;
};

const Item kItems[] = {
    {"mince_bowl",
     {155, 163},
     {320, 300},
     "Drag the bowl filled with \n mined chicken",
     "Tap to add it into bowl",
     "bowl",
     10,
     {290, 440},
     {"food_mince"}},
    {"egg_dish",
     {155, 163},
     {330, 300},
     "Drag the dish with egg",
     "Tap to add it into bowl",
     "egg",
     5,
     {290, 490},
     {"food_mince", "food_egg"}},
    {"syrup_bottle",
     {155, 163},
     {320, 325},
     "Drag the syrup bottle",
     "Tap to pour",
     "syrup",
     11,
     {290, 490},
     {"food_mince", "food_egg", "food_syrup"}},
    {"pepper_bottle",
     {155, 163},
     {345, 325},
     "Drag pepper bottle",
     "Tap to pour",
     "brownsalt",
     6,
     {325, 500},
     {"pepper_dots"}},
    {"salt_bottle",
     {160, 163},
     {345, 325},
     "Drag the salt bottle",
     "Tap to pour",
     "whitesalt",
     6,
     {325, 500},
     {}},
};
constexpr int kItemCount = 5;
constexpr const char* kLowerTheMixer = "Tap on the mixture";

std::string picture(const Item& item, int n) { return item.frames + std::to_string(n) + ".png"; }

class BowlTest : public GameTest {
 protected:
  void SetUp() override {
    startGame();
    h.frames(1);
    openBowl();
  }

  void openBowl() {
    engine::Director::instance().replaceScene(burgerscene2::scene());
    h.frames(1);
    ASSERT_NE(bowl(), nullptr);
  }

  engine::Node* bowl() const { return layerOfType("burgerscene2"); }
  engine::Node* node(const std::string& name) const {
    engine::Node* b = bowl();
    return b ? b->getChildByName(name) : nullptr;
  }
  engine::Sprite* sprite(const std::string& name) const {
    return dynamic_cast<engine::Sprite*>(node(name));
  }
  std::string texture(const std::string& name) const {
    engine::Sprite* s = sprite(name);
    return s ? s->textureName() : "(no " + name + ")";
  }
  Vec2 at(const std::string& name) const {
    engine::Node* n = node(name);
    return n ? n->getPosition() : Vec2(-1, -1);
  }
  engine::Label* label() const { return dynamic_cast<engine::Label*>(node("instruction")); }
  std::string text() const { return label() ? label()->getString() : "(no instruction)"; }
  engine::Menu* switchMenu() const { return dynamic_cast<engine::Menu*>(node("switch_menu")); }
  std::string switchPicture() const {
    auto* item = dynamic_cast<engine::ImageMenuItem*>(switchMenu()->getChildByName("switch_item"));
    return item && item->getNormalImage() ? item->getNormalImage()->textureName() : "none";
  }
  bool touchOn() const { return static_cast<engine::Layer*>(bowl())->isTouchEnabled(); }
  // The audio lines from `from` on.
  std::vector<std::string> sounds(int from) const {
    std::vector<std::string> out;
    for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
      if (h.lines()[i].rfind("audio: ", 0) == 0) out.push_back(h.lines()[i]);
    return out;
  }

  // Drags the item from its start place to its pour position and lifts the finger there.
  void drop(const Item& item) {
    h.drag(item.start.x, item.start.y, item.pour.x, item.pour.y);
    h.frames(1);
  }
  // Taps the item at its pour position and waits until its pour is over.
  void pour(const Item& item) {
    h.tap(item.pour.x, item.pour.y);
    h.wait(item.count * 0.25 + 0.1);
  }
  // Puts the first `n` ingredients into the bowl.
  void playUntil(int n) {
    for (int i = 0; i < n; ++i) {
      drop(kItems[i]);
      pour(kItems[i]);
    }
  }
  // All five in, the mixer head down, the mixer on and running until it may be switched off.
  void playUntilSwitchOff() {
    playUntil(kItemCount);
    h.tap(kMixerHead.x, kMixerHead.y);
    h.frames(1);
    h.tap(kSwitch.x, kSwitch.y);
    h.wait(1.6);
  }
};

TEST_F(BowlTest, EveryIngredientPoursThroughItsPicturesIntoTheBowlAndTheNextComes) {
  for (int i = 0; i < kItemCount; ++i) {
    const Item& item = kItems[i];
    SCOPED_TRACE(item.name);
    // Only the item that is due stands in the open.
    for (int j = 0; j < kItemCount; ++j)
      EXPECT_EQ(at(kItems[j].name), j == i ? item.start : kPark) << kItems[j].name;
    EXPECT_EQ(text(), item.text);

    drop(item);
    EXPECT_EQ(at(item.name), item.pour);
    EXPECT_EQ(text(), item.release_text);
    EXPECT_EQ(texture(item.name), picture(item, 1));
    EXPECT_TRUE(touchOn());

    h.tap(item.pour.x, item.pour.y);
    EXPECT_FALSE(touchOn());
    EXPECT_EQ(at("arrow"), kPark);
    std::vector<std::string> shown, want;
    for (int n = 1; n <= item.count; ++n) {
      h.frames(n == 1 ? 1 : 15);
      shown.push_back(texture(item.name));
      want.push_back(picture(item, n));
    }
    EXPECT_EQ(shown, want);
    EXPECT_EQ(at(item.name), item.pour);  // it pours where it stands
    h.frames(15);

    EXPECT_EQ(at(item.name), kPark);
    EXPECT_EQ(texture(item.name), picture(item, item.count));
    for (const char* contents : item.shown) EXPECT_TRUE(node(contents)->isVisible()) << contents;
    EXPECT_EQ(text(), i + 1 < kItemCount ? kItems[i + 1].text : kLowerTheMixer);
    EXPECT_TRUE(touchOn());
    EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
    // Gone from the screen: a touch where it poured finds nothing.
    const int before = mark();
    h.tap(item.pour.x, item.pour.y);
    h.wait(1);
    EXPECT_TRUE(sounds(before).empty());
    EXPECT_EQ(texture(item.name), picture(item, item.count));
  }
  EXPECT_TRUE(node("food_mince")->isVisible());
  EXPECT_TRUE(node("pepper_dots")->isVisible());
  EXPECT_FALSE(node("food_mixture")->isVisible());
}

TEST_F(BowlTest, TheMinceGrowsInTheBowlFromATenthDuringTheBowlsPour) {
  drop(kItems[0]);
  h.tap(kItems[0].pour.x, kItems[0].pour.y);
  engine::Node* mince = node("food_mince");
  h.wait(1.4);
  EXPECT_FALSE(mince->isVisible());
  EXPECT_FLOAT_EQ(mince->getScaleX(), 0.1f);
  h.wait(0.6);
  EXPECT_TRUE(mince->isVisible());
  EXPECT_GT(mince->getScaleX(), 0.2f);
  EXPECT_LT(mince->getScaleY(), 0.9f);
  h.wait(0.6);
  EXPECT_FLOAT_EQ(mince->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(mince->getScaleY(), 1.0f);
}

// Before anything is dragged a touch down and up only clicks, picks the item and moves the
// arrow; the item stays, and the next move anywhere drags it, as it is picked.
TEST_F(BowlTest, DownAndUpOnAnUndraggedItemChangesOnlyTheSoundThePickAndTheArrow) {
  for (int i = 0; i < kItemCount; ++i) {
    const Item& item = kItems[i];
    SCOPED_TRACE(item.name);
    openBowl();
    playUntil(i);
    const int before = mark();
    h.tap(item.start.x, item.start.y);
    h.frames(1);
    EXPECT_EQ(sounds(before), (std::vector<std::string>{kClick, kLoud}));
    EXPECT_EQ(at(item.name), item.start);
    EXPECT_EQ(text(), item.text);
    EXPECT_EQ(texture(item.name), picture(item, 1));
    EXPECT_TRUE(touchOn());
    EXPECT_NEAR(at("arrow").x, item.picked_arrow.x, 0.01);
    EXPECT_NEAR(at("arrow").y, item.picked_arrow.y, 10.01);
    h.wait(1);
    EXPECT_EQ(texture(item.name), picture(item, 1));

    h.move(kEmptySpot.x, kEmptySpot.y);
    h.frames(1);
    EXPECT_EQ(at(item.name), kEmptySpot);
  }
}

TEST_F(BowlTest, AfterADropWithoutAPourADragFromElsewhereMovesTheSameItemAndItSnapsBack) {
  const Item& item = kItems[1];
  playUntil(1);
  drop(item);
  const int before = mark();
  h.down(kEmptySpot.x, kEmptySpot.y);
  h.move(500, 700);
  h.frames(1);
  EXPECT_EQ(at(item.name), Vec2(500, 700));
  h.up(500, 700);
  h.frames(1);
  EXPECT_EQ(at(item.name), item.pour);
  EXPECT_EQ(text(), item.release_text);
  EXPECT_TRUE(touchOn());
  EXPECT_TRUE(sounds(before).empty());
  h.wait(2);
  EXPECT_EQ(texture(item.name), picture(item, 1));
}

// The release tests the touch-down point against the item at its pour position.
TEST_F(BowlTest, AReleaseStartsThePourOnlyWhenItsTouchWentDownOnTheItemThere) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool pours;
  };
  const Item& item = kItems[2];
  const Case cases[] = {
      {"from the start place", item.start, item.pour, false},
      {"from far off", kEmptySpot, item.pour, false},
      {"a tap on it", item.pour, item.pour, true},
      {"from on it, moved away", item.pour, {item.pour.x + 150, item.pour.y + 150}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openBowl();
    playUntil(2);
    drop(item);
    h.drag(c.down.x, c.down.y, c.up.x, c.up.y, 4);
    h.frames(1);
    EXPECT_EQ(at(item.name), item.pour);
    EXPECT_EQ(text(), item.release_text);
    EXPECT_EQ(touchOn(), !c.pours);
    h.wait(item.count * 0.25 + 0.1);
    EXPECT_EQ(at(item.name), c.pours ? kPark : item.pour);
    if (c.pours) continue;
    // It waits at its pour position for the tap that pours it.
    pour(item);
    EXPECT_EQ(at(item.name), kPark);
    EXPECT_EQ(text(), kItems[3].text);
  }
}

TEST_F(BowlTest, TheMixerHeadAnswersOnlyAfterTheFifthAndOnlyToATouchThatWentDownOnIt) {
  for (int i = 0; i < kItemCount; ++i) {
    SCOPED_TRACE(std::to_string(i) + " ingredients in");
    const std::string before_text = text();
    const int before = mark();
    h.tap(kMixerHead.x, kMixerHead.y);
    h.tap(kSwitch.x, kSwitch.y);  // disabled: the layer gets it
    h.frames(1);
    EXPECT_EQ(texture("mixer_head"), "mixerup.png");
    EXPECT_FALSE(switchMenu()->isEnabled());
    EXPECT_EQ(texture("mixer_light"), "red.png");
    EXPECT_EQ(switchPicture(), "off.png");
    EXPECT_EQ(text(), before_text);
    EXPECT_TRUE(sounds(before).empty());
    drop(kItems[i]);
    pour(kItems[i]);
  }
  ASSERT_EQ(text(), kLowerTheMixer);
  // Down elsewhere, up on the head: the touch-down point decides.
  h.down(kEmptySpot.x, kEmptySpot.y);
  h.up(kMixerHead.x, kMixerHead.y);
  h.frames(1);
  EXPECT_EQ(texture("mixer_head"), "mixerup.png");
  EXPECT_FALSE(switchMenu()->isEnabled());

  const engine::Size head = sprite("mixer_head")->getContentSize();
  h.tap(kMixerHead.x, kMixerHead.y);
  h.frames(1);
  EXPECT_EQ(texture("mixer_head"), "mixer2.png");
  EXPECT_EQ(sprite("mixer_head")->getContentSize(), head);
  EXPECT_TRUE(switchMenu()->isEnabled());
  EXPECT_EQ(text(), "switch on the mixture");
  EXPECT_NEAR(at("arrow").x, 691, 0.01);
}

// The head answers its first tap only: tapped again once lowered, while mixing or once
// switched off, it changes neither the text, the arrow nor the switch, and plays nothing.
TEST_F(BowlTest, ASecondTapOnTheMixerHeadChangesNothing) {
  playUntil(kItemCount);
  h.tap(kMixerHead.x, kMixerHead.y);
  h.frames(1);
  ASSERT_EQ(texture("mixer_head"), "mixer2.png");
  const auto tapAgain = [this](const char* moment) {
    SCOPED_TRACE(moment);
    const std::string shown = text();
    const bool visible = label()->isVisible(), enabled = switchMenu()->isEnabled();
    const float arrow_x = at("arrow").x;
    const std::string light = texture("mixer_light"), lever = switchPicture();
    const int before = mark();
    h.tap(kMixerHead.x, kMixerHead.y);
    h.frames(1);
    EXPECT_EQ(text(), shown);
    EXPECT_EQ(label()->isVisible(), visible);
    EXPECT_EQ(switchMenu()->isEnabled(), enabled);
    EXPECT_NEAR(at("arrow").x, arrow_x, 0.01);  // it bounces up and down
    EXPECT_EQ(texture("mixer_light"), light);
    EXPECT_EQ(switchPicture(), lever);
    EXPECT_TRUE(sounds(before).empty());
  };
  tapAgain("lowered");
  h.tap(kSwitch.x, kSwitch.y);
  h.frames(30);
  ASSERT_EQ(switchPicture(), "on.png");
  tapAgain("mixing, before the text asks to switch off");
  h.frames(60);
  ASSERT_EQ(text(), "switch off the mixture");
  tapAgain("mixing, the text asking to switch off");
  h.tap(kSwitch.x, kSwitch.y);
  h.frames(1);
  ASSERT_EQ(switchPicture(), "off.png");
  tapAgain("switched off");
}

TEST_F(BowlTest, TheSwitchTurnsOnOnlyWhileOffAndASecondOffTapRepeatsWhileTheSceneChangesOnce) {
  playUntil(kItemCount);
  h.tap(kMixerHead.x, kMixerHead.y);
  h.frames(1);
  int before = mark();
  h.tap(kSwitch.x, kSwitch.y);
  EXPECT_EQ(sounds(before),
            (std::vector<std::string>{kStopAll, kMixerSound, kLoud, kStopAll, kMixerSound, kLoud}));
  EXPECT_EQ(switchPicture(), "on.png");
  EXPECT_EQ(texture("mixer_light"), "green.png");
  EXPECT_FALSE(switchMenu()->isEnabled());
  EXPECT_FALSE(label()->isVisible());
  EXPECT_EQ(at("arrow"), kPark);
  EXPECT_FALSE(touchOn());
  EXPECT_TRUE(node("food_mixture")->isVisible());
  EXPECT_FALSE(node("food_syrup")->isVisible());
  EXPECT_FALSE(node("pepper_dots")->isVisible());
  EXPECT_TRUE(node("food_mince")->isVisible());
  EXPECT_TRUE(node("food_egg")->isVisible());

  // The head turns between its two pictures every 0.5 s, the mixture through four.
  std::vector<std::string> head, food;
  const auto sample = [&](int frames) {
    h.frames(frames);
    head.push_back(texture("mixer_head"));
    food.push_back(texture("food_mixture"));
  };
  sample(1);
  sample(30);
  sample(30);  // 1.02 s on
  // A tap while it runs, before the text asks, does nothing.
  before = mark();
  h.frames(22);  // 1.38 s on
  h.tap(kSwitch.x, kSwitch.y);
  EXPECT_TRUE(sounds(before).empty());
  EXPECT_EQ(switchPicture(), "on.png");
  EXPECT_FALSE(label()->isVisible());

  sample(10);  // 1.55 s on: the text asks
  sample(28);
  EXPECT_EQ(head, (std::vector<std::string>{"mixeranim3.png", "mixeranim4.png", "mixeranim3.png",
                                            "mixeranim4.png", "mixeranim3.png"}));
  EXPECT_EQ(food, (std::vector<std::string>{"foodmixer1.png", "foodmixer2.png", "foodmixer3.png",
                                            "foodmixer4.png", "foodmixer1.png"}));
  EXPECT_TRUE(label()->isVisible());
  EXPECT_EQ(text(), "switch off the mixture");
  EXPECT_TRUE(switchMenu()->isEnabled());
  EXPECT_TRUE(touchOn());
  EXPECT_NEAR(at("arrow").x, 691, 0.01);

  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    before = mark();
    h.tap(kSwitch.x, kSwitch.y);
    EXPECT_EQ(sounds(before), (std::vector<std::string>{kStopAll}));
    EXPECT_EQ(switchPicture(), "off.png");
    EXPECT_EQ(texture("mixer_light"), "red.png");
    EXPECT_TRUE(switchMenu()->isEnabled());
    h.frames(1);
    EXPECT_EQ(sprite("mixer_head")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(sprite("food_mixture")->getNumberOfRunningActions(), 0);
    if (tap == 0) h.wait(0.5);
  }
  // One second after the first tap, not the second, the scene moves on.
  h.frames(24);  // 0.93 s after the first tap
  EXPECT_FALSE(h.has("scene: burgerscene3"));
  EXPECT_TRUE(node("home_menu")->isVisible());
  h.frames(6);
  for (const char* hidden : {"home_menu", "sound_menu", "arrow", "bowl_back", "bowl_front",
                             "bowl_middle", "food_mixture", "food_mince", "food_egg", "food_syrup",
                             "mixer_light", "mixer_base", "mixer_head"})
    EXPECT_FALSE(node(hidden)->isVisible()) << hidden;
  EXPECT_FALSE(switchMenu()->getChildByName("switch_item")->isVisible());
  EXPECT_TRUE(node("background")->isVisible());
  EXPECT_TRUE(label()->isVisible());
  EXPECT_NE(dynamic_cast<engine::TransitionMoveIn*>(engine::Director::instance().getRunningScene()),
            nullptr);
  h.wait(2);
  EXPECT_EQ(layerType(), "burgerscene3");
  EXPECT_EQ(h.count("scene: burgerscene3"), 1);
}

// Between switching off and the scene change the text comes back every 1.5 s.
TEST_F(BowlTest, TheTextAsksAgainWhileTheSceneWaitsToMoveOn) {
  playUntilSwitchOff();  // asked 0.1 s ago
  h.tap(kSwitch.x, kSwitch.y);
  h.frames(1);
  ASSERT_EQ(switchPicture(), "off.png");
  // Hidden by hand, so that only the next ask can show it.
  label()->setVisible(false);
  h.wait(1.1);
  ASSERT_NE(dynamic_cast<engine::TransitionMoveIn*>(engine::Director::instance().getRunningScene()),
            nullptr);
  EXPECT_FALSE(label()->isVisible());
  h.wait(0.5);  // 1.5 s after the ask before the tap, while step 3 slides in
  EXPECT_TRUE(label()->isVisible());
  EXPECT_EQ(text(), "switch off the mixture");
  EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
}

TEST_F(BowlTest, WithSoundOffNoEffectStartsAndTheMusicVolumeIsLeftAlone) {
  music = 0;
  openBowl();
  const int before = mark();
  playUntilSwitchOff();
  // The pours and the mixer ran as with sound.
  for (const Item& item : kItems) {
    EXPECT_EQ(at(item.name), kPark) << item.name;
    EXPECT_EQ(texture(item.name), picture(item, item.count));
  }
  EXPECT_EQ(text(), "switch off the mixture");
  EXPECT_EQ(sprite("mixer_head")->getNumberOfRunningActions(), 1);
  // Only the stops that do not ask for sound, and the last ingredient's silencing: the mince
  // bowl's end stops the effects only with sound on.
  const std::string s = kStopAll;
  EXPECT_EQ(sounds(before), (std::vector<std::string>{s,     // the bowl's start
                                                      s, s,  // the syrup's start and end
                                                      s, s,  // the pepper's
                                                      s, s, "audio: effect volume 0",  // the salt's
                                                      s, s}));  // the two mixing animations
  h.tap(kSwitch.x, kSwitch.y);
  h.wait(2);
  EXPECT_EQ(layerType(), "burgerscene3");
}

TEST_F(BowlTest, AfterTheLastIngredientTheEffectsStaySilentUntilTheNextEffect) {
  playUntil(kItemCount);
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0);
  h.tap(kMixerHead.x, kMixerHead.y);
  h.tap(kEmptySpot.x, kEmptySpot.y);
  h.wait(1);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0);
  h.tap(kSwitch.x, kSwitch.y);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 1);  // 100, held at the audio layer's maximum
}

TEST_F(BowlTest, WhileAnItemPoursTheLayerIgnoresTouchesButTheHomeAndSoundButtonsWork) {
  const Item& item = kItems[1];
  playUntil(1);
  drop(item);
  h.tap(item.pour.x, item.pour.y);
  h.frames(10);
  const int before = mark();
  h.drag(item.pour.x, item.pour.y, 600, 700, 4);
  h.frames(1);
  EXPECT_EQ(at(item.name), item.pour);
  EXPECT_EQ(at("arrow"), kPark);
  EXPECT_TRUE(sounds(before).empty());

  h.tap(kSoundButton.x, kSoundButton.y);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(soundPicture(), "soff.png");
  h.wait(1.5);
  EXPECT_EQ(at(item.name), kPark);
  EXPECT_TRUE(touchOn());

  drop(kItems[2]);
  h.tap(kItems[2].pour.x, kItems[2].pour.y);
  h.frames(10);
  h.tap(kHomeButton.x, kHomeButton.y);
  h.frames(1);
  EXPECT_EQ(layerType(), "HelloWorld");
}

TEST_F(BowlTest, ATouchUpStopsTheLayersOwnActionsAndNoSpritesActions) {
  ASSERT_TRUE(h.native("ScaleMyView", "90"));
  h.wait(0.25);
  const float shrinking = bowl()->getScaleY();
  ASSERT_GT(shrinking, 0.91f);
  ASSERT_LT(shrinking, 1.0f);
  h.tap(kEmptySpot.x, kEmptySpot.y);
  h.wait(1);
  EXPECT_FLOAT_EQ(bowl()->getScaleY(), shrinking);
  EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
}

// The holders still keep the actions of the visit before; the new visit starts afresh.
TEST_F(BowlTest, ASecondVisitStartsOverWithItsOwnBounceAndMixer) {
  playUntilSwitchOff();
  h.tap(kHomeButton.x, kHomeButton.y);
  h.frames(1);
  ASSERT_EQ(layerType(), "HelloWorld");
  openBowl();
  EXPECT_EQ(at("mince_bowl"), kItems[0].start);
  EXPECT_EQ(text(), kItems[0].text);
  EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
  EXPECT_FALSE(switchMenu()->isEnabled());
  playUntil(kItemCount);
  h.tap(kMixerHead.x, kMixerHead.y);
  h.frames(1);
  h.tap(kSwitch.x, kSwitch.y);
  h.frames(1);
  EXPECT_EQ(sprite("mixer_head")->getNumberOfRunningActions(), 1);
  EXPECT_EQ(sprite("food_mixture")->getNumberOfRunningActions(), 1);
}

}  // namespace
