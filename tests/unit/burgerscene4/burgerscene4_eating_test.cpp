// The done button, the eating view and the reset, without a drawing context: what the scene
// builds, shows, hides, plays and logs. What it draws is in burgerscene4_pixels_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/texture_cache.h"
#include "globals/globals.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

namespace {

using engine::Vec2;

// The exact log line of one bite with sound on. Both the counts and the search for its
// neighbouring lines rely on this text, so a change of volume or loop flag in the log must be
// followed here.
constexpr const char* kBiteSound = "audio: effect play bitesound.mp3 loop=0";

class EatingTest : public AssemblyTest {
 protected:
  // Leaves the ingredient strip open, with three layers on the bun.
  void layers() {
    for (const char* b : {"tikki_item", "cheese_item", "tomato_item"}) pressIngredient(b);
  }
  // Counts the log lines from index `from` on that contain `part`; a line counts once however
  // often it matches. Pass a value taken from mark() so that lines logged while the test was being
  // set up stay out of the count.
  int linesWith(const std::string& part, int from) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
      n += h.lines()[i].find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(EatingTest, DoneLeavesTheHomeButtonOverTheSavedPictureAndItsFreshCopies) {
  layers();
  // Choice 1 goes to the left spot and 4 to the right one, so both can be on show together; the
  // table below expects their copies at (35, 282) and (715, 180).
  chooseDecoration(1);
  chooseDecoration(4);
  const int from = mark();
  done();

  for (const char* hidden : {"strip_bar", "second_bar", "decoration_menu", "reset_menu",
                             "done_menu", "close_button", "background_menu", "sound_menu"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  for (SlidingLayer* strip : {slide_items, display_burgeritems, slide_display_decoration})
    EXPECT_FALSE(strip->isVisible()) << strip->getName();
  EXPECT_TRUE(shown("home_menu"));
  // The originals are parked far outside the 768 by 1024 picture. The fifth has its own parking
  // place, 2000 instead of 20000, which is just as invisible.
  for (int n = 1; n <= 7; ++n) {
    const std::string d = "decor" + std::to_string(n);
    if (n == 5)
      expectAt(position(d), 2000, 2000, d);
    else
      expectAt(position(d), 20000, 20000, d);
  }
  expectAt(position("instruction"), 20000, 20000, "instruction");
  // The instruction is moved away, not emptied: its text must survive.
  EXPECT_EQ(instruction()->getString(),
            "Tap on any options available on the \n  above scroll to decorate your burger!");

  ASSERT_NE(rendertex, nullptr);
  EXPECT_EQ(rendertex->getParent(), layer());
  EXPECT_EQ(rendertex->getLocalZOrder(), 5);
  expectAt(rendertex->getPosition(), 384, 512, "rendertex");
  EXPECT_EQ(rendertex->getContentSize(), engine::Size(768, 1024));
  EXPECT_EQ(rendertex->getSprite()->getBlendFunc(), engine::blend::NORMAL);

  struct Want {
    const char* name;
    const char* picture;
    Vec2 at;
    int z;
  };
  // The saved picture lies lowest at 3, the background and plate copies cover it at 4, and the
  // decoration copies share 5 with the render texture. Decorations that were not chosen still get
  // a copy, parked at 20000.
  const Want want[] = {
      {"snapshot", "screenshot.png", {384, 512}, 3},
      {"snap_background", "bg1.png", {384, 512}, 4},
      {"snap_plate", "plate.png", {370, 235}, 4},
      {"snap_decor1", "decorate1.png", {35, 282}, 5},
      {"snap_decor4", "decorate4.png", {715, 180}, 5},
      {"snap_decor2", "decorate2.png", {20000, 20000}, 5},
      {"snap_decor5", "decorate5.png", {20000, 20000}, 5},
      {"snap_decor3", "decorate3.png", {20000, 20000}, 5},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    ASSERT_NE(node(w.name), nullptr);
    EXPECT_EQ(picture(w.name), w.picture);
    expectAt(position(w.name), w.at.x, w.at.y, w.name);
    EXPECT_EQ(node(w.name)->getLocalZOrder(), w.z);
  }
  EXPECT_TRUE(shown("snap_decor1"));
  EXPECT_TRUE(shown("snap_decor4"));
  auto* eat = dynamic_cast<engine::Label*>(node("eat_label"));
  ASSERT_NE(eat, nullptr);
  EXPECT_EQ(eat->getString(), "Tap to eat ");
  expectAt(eat->getPosition(), 408, 1090, "eat_label");
  EXPECT_EQ(eat->getLocalZOrder(), 5);
  // inOrder alone would accept a repeated request, so the count pins it to exactly one for each
  // press of done.
  EXPECT_TRUE(inOrder({"host: showInterstitialAd"}, from));
  EXPECT_EQ(linesWith("host: showInterstitialAd", from), 1);
}

// Without drawing there is no picture to save: one line says so, and the eating view plays.
TEST_F(EatingTest, WithoutDrawingTheEatingViewStillWorksAfterOneLine) {
  layers();
  const int from = mark();
  done();
  EXPECT_EQ(linesWith("screenshot.png", from), 1);
  EXPECT_EQ(linesWith("log: cannot write picture", from), 1);
  const int bites = mark();
  h.tap(300, 400);
  h.tap(300, 400);
  // Each touch logs this line twice and plays the sound once, so two taps give 4 and 2.
  EXPECT_EQ(linesWith("log: in draw texture", bites), 4);
  EXPECT_EQ(linesWith(kBiteSound, bites), 2);
}

// The file utility is discarded by done; the game's folders are not.
TEST_F(EatingTest, TheGamesFoldersOutliveTheFileUtility) {
  const std::string assets = engine::FileSystem::assetRoot();
  const std::string writable = engine::FileSystem::instance().writablePath();
  done();
  EXPECT_EQ(engine::FileSystem::assetRoot(), assets);
  EXPECT_EQ(engine::FileSystem::instance().writablePath(), writable);
  // A lookup and a load by bare file name after done show that the search folders still work, not
  // just that their paths read the same.
  EXPECT_TRUE(engine::FileSystem::instance().isFileExist("bg7.png"));
  EXPECT_EQ(engine::TextureCache::instance().addImage("bg7.png")->contentSize(),
            engine::Size(768, 1024));
}

TEST_F(EatingTest, EveryTouchDownBitesWithTheSoundWhileSoundIsOn) {
  for (bool sound_on : {true, false}) {
    SCOPED_TRACE(sound_on ? "sound on" : "sound off");
    openAssembly();
    // The sound button toggles, so it is pressed only when the current state differs from the
    // wanted one.
    if ((music == 1) != sound_on) pressTop("sound");
    ASSERT_EQ(music, sound_on ? 1 : 0);
    done();
    const int from = mark();
    h.drag(300, 400, 360, 420, 3);
    h.tap(600, 100);
    h.down(500, 500);
    h.up(500, 500);
    // The drag, the tap and the separate down and up are three touches: three sounds, or none with
    // sound off. The drag's moves add no bites, and the 6 draw lines are expected either way
    // because muting must not stop the biting.
    EXPECT_EQ(linesWith(kBiteSound, from), sound_on ? 3 : 0);
    EXPECT_EQ(linesWith("log: in draw texture", from), 6);
    if (sound_on) {
      const int play = h.find(kBiteSound, from);
      // Strictly above zero because the line before it is read as well.
      ASSERT_GT(play, 0);
      EXPECT_EQ(h.lines()[static_cast<size_t>(play - 1)], "audio: effect stop all");
      EXPECT_EQ(h.lines()[static_cast<size_t>(play + 1)], "audio: effect volume 100");
    }
    // The mark waits at the origin for the touch up.
    expectAt(position("bite"), 0, 0, "bite");
  }
}

TEST_F(EatingTest, TheBackgroundCopyShowsThePictureTheBackdropShows) {
  struct Case {
    int presses;
    const char* picture;
    bool logs;
  };
  // The first press shows bg1 again, so from there the number of presses equals the picture number
  // up to 11. The twelfth press changes nothing and the thirteenth starts over at bg1. Only the
  // case of two presses expects the tag line with the value 3.
  const Case cases[] = {{0, "bg1.png", false}, {1, "bg1.png", false},   {2, "bg2.png", true},
                        {3, "bg3.png", false}, {11, "bg11.png", false}, {12, "bg11.png", false},
                        {13, "bg1.png", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses);
    // A fresh scene for each case, so that the presses count from zero.
    openAssembly();
    for (int i = 0; i < c.presses; ++i) pressTop("background");
    const int from = mark();
    done();
    EXPECT_EQ(picture("snap_background"), c.picture);
    EXPECT_EQ(picture("backdrop"), c.picture);
    EXPECT_EQ(linesWith("log: value of bg tag is=3", from), c.logs ? 1 : 0);
    EXPECT_EQ(sprite("snap_background")->getContentSize(), engine::Size(768, 1024));
  }
}

// The no-decoration choice is kept: a left decoration chosen after it is not shown in the
// eating view, a right one is.
TEST_F(EatingTest, NoDecorationKeepsTheLeftSpotEmptyInTheEatingView) {
  chooseDecoration(0);
  chooseDecoration(1);
  chooseDecoration(7);
  // In the assembly itself the left decoration does appear; the earlier empty choice takes effect
  // only in the copies that done builds.
  EXPECT_TRUE(shown("decor1"));
  done();
  for (const char* left : {"snap_decor1", "snap_decor2", "snap_decor5"})
    expectAt(position(left), 20000, 20000, left);
  expectAt(position("snap_decor7"), 715, 180, "snap_decor7");
  EXPECT_TRUE(shown("snap_decor7"));
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(shown("decor" + std::to_string(n))) << n;
}

// Done while the sauce pours: the eating view comes at once; bites wait for the pour's end,
// which lays its layer under the picture and switches the touches back on.
TEST_F(EatingTest, DoneDuringAPourBitesOnlyAfterThePour) {
  layers();
  pressIngredient("sauce_item");
  // Long enough for the pour to have begun, short enough that it is still running when done is
  // pressed.
  h.wait(1);
  done();
  EXPECT_TRUE(node("snapshot") != nullptr);
  const int from = mark();
  h.tap(300, 400);
  EXPECT_EQ(linesWith("log: in draw texture", from), 0);
  h.wait(5);
  expectAt(position("sauce_pieces0"), 350, 370, "sauce_pieces0");
  EXPECT_LT(node("sauce_pieces0")->getLocalZOrder(), rendertex->getLocalZOrder());
  h.tap(300, 400);
  // Counted from the same mark as the zero above: 2 means only the second tap bit. Had the tap
  // during the pour been held back and delivered later, this would be 4.
  EXPECT_EQ(linesWith("log: in draw texture", from), 2);
}

TEST_F(EatingTest, TheCloseMarkIsNotTestedInTheEatingView) {
  pressIngredient("bun_item");
  h.frames(1);
  expectAt(position("close_button"), 737, 770, "close_button");
  done();
  h.tap(737, 770);
  h.frames(1);
  EXPECT_FALSE(slide_items->isVisible());
  // The mark is hidden but keeps its place, so a test of the touch by position alone would still
  // hit it; the strip bar staying parked shows that nothing reacted.
  expectAt(position("close_button"), 737, 770, "close_button");
  expectAt(position("strip_bar"), 20000, 20000, "strip_bar");
}

TEST_F(EatingTest, ResetBuildsTheStepAgainFromAnEmptyBun) {
  layers();
  chooseDecoration(2);
  h.tap(737, 770);
  // Three presses put bg3 on the backdrop, so finding bg1 afterwards proves the reset.
  for (int i = 0; i < 3; ++i) pressTop("background");
  // Kept only to compare addresses; the old layer may be gone after the reset, so it must not be
  // dereferenced.
  engine::Node* before = layer();
  pressTop("reset");
  h.frames(1);
  ASSERT_NE(layer(), before);
  ASSERT_EQ(layerType(), "burgerscene4");
  EXPECT_EQ(picture("backdrop"), "bg1.png");
  EXPECT_EQ(node("tikki_pieces0"), nullptr);
  EXPECT_EQ(node("cheese_pieces0"), nullptr);
  expectAt(position("decor2"), 20000, 20000, "decor2");
  EXPECT_TRUE(instruction()->isVisible());
  ASSERT_NE(slide_items, nullptr);
  // The strip pointer is shared beyond the scene, so its parent is checked to be sure it was set
  // anew and does not still refer to the old layer's strip.
  EXPECT_EQ(slide_items->getParent(), layer());
  expectAt(slide_items->getPosition(), 0, 60, "ingredient strip");
  EXPECT_TRUE(slide_items->isVisible());
  // The first layer goes on the empty bun.
  pressIngredient("tikki_item");
  // Index 0 and height 310 are those of a first layer; a layer count left over from before the
  // reset would change the name or the height.
  expectAt(position("tikki_pieces0"), 370, 310, "tikki_pieces0");
}

}  // namespace
