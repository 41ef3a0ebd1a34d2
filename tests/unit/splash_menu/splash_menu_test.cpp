// The splash and the main menu driven in-process through the harness, with the real
// pictures: the play sign (280 x 130 at 398, 177) and the start sign (300 x 150 at 575, 302)
// are the touch areas.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "engine/platform/harness/harness.h"
#include "engine/runtime/director.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "globals/globals.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr float kSignX = 398, kSignY = 177;    // play sign centre
constexpr float kStartX = 575, kStartY = 302;  // start sign centre
constexpr float kSoundX = 63, kSoundY = 711;   // menu sound button

class SplashMenuTest : public GameTest {
 protected:
  static std::string ccp(float x, float y) {
    char line[64];
    std::snprintf(line, sizeof line, "log: ccp(POSX*%2.0f,POSY*%2.0f)", x, y);
    return line;
  }
};

TEST_F(SplashMenuTest, LaunchWritesTheHostKeysAndShowsASilentSplash) {
  h.frames(60);
  EXPECT_TRUE(
      inOrder({"settings: Scale_Ratio=1", "settings: flush", "settings: Ad_Gravity_Bottom=true",
               "settings: flush", "host: hideMore", "scene: SplashActivity"}));
  EXPECT_EQ(h.count("host: hideMore"), 1);
  for (const std::string& l : h.lines())
    EXPECT_EQ(l.rfind("audio: music play", 0), std::string::npos) << l;
  EXPECT_FALSE(h.has("host: showMore"));
  EXPECT_EQ(h.find("http: ", 0), -1);
  engine::Node* splash = layer();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->typeName(), "SplashActivity");
  EXPECT_NE(splash->getChildByName("background"), nullptr);
  EXPECT_NE(splash->getChildByName("play_sign"), nullptr);
}

// Only the point where the finger is lifted counts, and only on the sign.
TEST_F(SplashMenuTest, TheSplashOpensTheMenuOnAnUpOnThePlaySign) {
  struct Case {
    const char* name;
    float down_x, down_y, up_x, up_y;
    bool opens;
  };
  const Case cases[] = {
      {"down on the sign, up elsewhere", kSignX, kSignY, 100, 600, false},
      {"down elsewhere, up on the sign", 100, 600, kSignX, kSignY, true},
      {"down and up on the sign's corner", 260, 114, 260, 114, true},
      {"down and up just beside the sign", 545, kSignY, 545, kSignY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.clearLines();
    h.down(c.down_x, c.down_y);
    h.frames(1);
    h.move(c.up_x, c.up_y);
    h.up(c.up_x, c.up_y);
    h.frames(1);
    EXPECT_EQ(h.has("log: method called"), c.opens);
    EXPECT_EQ(h.has("scene: HelloWorld"), c.opens);
    EXPECT_TRUE(h.has(ccp(c.up_x, c.up_y)));
    if (c.opens) {
      EXPECT_LT(h.find("log: method called"), h.find(ccp(c.up_x, c.up_y)));
    }
    EXPECT_EQ(layerType(), c.opens ? "HelloWorld" : "SplashActivity");
    if (c.opens) return;  // the last case: the splash has gone
  }
}

TEST_F(SplashMenuTest, TheBackKeyCallsTheHostBetweenItsLinesAndTheSceneStays) {
  for (bool in_menu : {false, true}) {
    SCOPED_TRACE(in_menu ? "menu" : "splash");
    if (in_menu) openMenu();
    engine::Node* before = layer();
    const int from = static_cast<int>(h.lines().size());
    h.back();
    h.frames(2);
    EXPECT_TRUE(
        inOrder({"log: Open Web View......", "host: getInstance", "log: Back Key Click"}, from));
    EXPECT_EQ(h.find("scene: ", from), -1);
    EXPECT_EQ(layer(), before);
  }
}

TEST_F(SplashMenuTest, TheMenuStartsMusicShowsPromotionAndTellsTheHost) {
  const int from = static_cast<int>(h.lines().size());
  openMenu();
  EXPECT_TRUE(
      inOrder({"host: showMore", "audio: effect stop all", "audio: music play bg.mp3 loop=1",
               "host: mainScreenTrue", "scene: HelloWorld"},
              from));
  EXPECT_FALSE(h.has("host: mainScreenFalse"));
  engine::Node* menu = layer();
  for (const char* name : {"background", "start_sign", "sound_menu"})
    EXPECT_NE(menu->getChildByName(name), nullptr) << name;
  EXPECT_NE(menu->getChildByName("sound_menu")->getChildByName("sound_item"), nullptr);
}

TEST_F(SplashMenuTest, StepOneOpensOnTheTouchGoingDown) {
  openMenu();
  h.clearLines();
  h.down(kStartX, kStartY);
  EXPECT_TRUE(inOrder({"log: touch here", "log:  x=575.00", "log:  y=302.00"}));
  h.frames(1);
  EXPECT_TRUE(h.has("scene: burgerscene1"));
  EXPECT_EQ(layerType(), "burgerscene1");
}

// The sign shrinks to half size in 1.0 s and grows back in 1.5 s; its touch area is its
// current bounding box. A point 140 right of the centre lies inside only while the scale is
// above 140 / 150.
TEST(StartSignPulse, TheTouchAreaFollowsThePulse) {
  struct Case {
    const char* name;
    int frames_after_open;
    float dx;
    bool opens;
  };
  const Case cases[] = {
      {"edge, sign large at the start", 0, 140, true},
      {"edge, sign at half size", 60, 140, false},
      {"centre, sign at half size", 60, 0, true},
      {"edge, sign growing, still small", 100, 140, false},
      {"edge, sign full size again", 148, 140, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHarness h(app::hooks(), gameOptions());
    h.start();
    h.frames(1);
    h.tap(kSignX, kSignY);
    h.frames(1 + c.frames_after_open);
    h.down(kStartX + c.dx, kStartY);
    h.frames(1);
    EXPECT_EQ(h.has("scene: burgerscene1"), c.opens);
  }
}

// The sign's pulse, with the factors at 1: down to half its size in 1.0 s, back to full size
// in 1.5 s, and again.
TEST_F(SplashMenuTest, TheStartSignPulsesBetweenFullAndHalfSize) {
  openMenu();
  engine::Node* sign = layer()->getChildByName("start_sign");
  ASSERT_NE(sign, nullptr);
  struct Moment {
    const char* name;
    int frame;  // after the menu's first
    float scale;
  };
  const Moment moments[] = {
      {"at the start", 0, 1.0f},   {"half way down", 30, 0.75f},   {"at its smallest", 60, 0.5f},
      {"half way up", 105, 0.75f}, {"full size again", 150, 1.0f}, {"smallest again", 210, 0.5f},
  };
  int frame = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    h.frames(m.frame - frame);
    frame = m.frame;
    EXPECT_NEAR(sign->getScaleX(), m.scale, 0.02f);
    EXPECT_NEAR(sign->getScaleY(), m.scale, 0.02f);
  }
}

TEST_F(SplashMenuTest, TheMenuSoundButtonTogglesPicturesVolumesAndMusic) {
  openMenu();
  auto* item = static_cast<engine::ImageMenuItem*>(
      layer()->getChildByName("sound_menu")->getChildByName("sound_item"));
  ASSERT_EQ(item->getNormalImage()->textureName(), "soundon.png");

  h.clearLines();
  h.tap(kSoundX, kSoundY);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(item->getNormalImage()->textureName(), "soundoff.png");
  EXPECT_EQ(item->getSelectedImage()->textureName(), "soundoff.png");
  EXPECT_TRUE(inOrder({"audio: effect volume 0", "audio: music volume 0"}));
  EXPECT_FALSE(h.has("audio: music stop"));

  h.clearLines();
  h.frames(1);
  h.tap(kSoundX, kSoundY);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(item->getNormalImage()->textureName(), "soundon.png");
  EXPECT_TRUE(inOrder({"audio: music resume", "audio: music volume 1", "audio: effect volume 1"}));
}

TEST_F(SplashMenuTest, AMenuBuiltWhileMutedShowsTheOffPicture) {
  music = 0;
  openMenu();
  auto* item = static_cast<engine::ImageMenuItem*>(
      layer()->getChildByName("sound_menu")->getChildByName("sound_item"));
  EXPECT_EQ(item->getNormalImage()->textureName(), "soundoff.png");
}

// Shrunk to half its height about its top edge, the splash draws its sign at
// y = 1024 - (1024 - 177) / 2; the touch area follows the drawing there.
TEST_F(SplashMenuTest, AShrunkSplashTestsTouchesWhereTheSignIsDrawn) {
  ASSERT_TRUE(h.native("ScaleMyView", "49"));
  h.frames(40);
  ASSERT_FLOAT_EQ(layer()->getScaleY(), 0.5f);
  h.tap(kSignX, kSignY);
  h.frames(1);
  EXPECT_FALSE(h.has("log: method called"));
  h.tap(kSignX, 1024 - (1024 - kSignY) / 2);
  h.frames(1);
  EXPECT_TRUE(h.has("log: method called"));
  EXPECT_TRUE(h.has(ccp(kSignX, kSignY)));  // the point in the layer's own space
}

}  // namespace
