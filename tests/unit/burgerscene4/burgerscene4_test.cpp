// The assembly scene's strips, decorations, background button and close mark, driven by real
// touches with the real pictures.
#include "scenes/burgerscene4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globals/globals.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

namespace {

using engine::Vec2;

// Far off the 768-wide screen. Bars, the close mark and decoration pictures that are not in use
// are expected exactly here, so a position check tells parked from placed.
constexpr Vec2 kParked{20000, 20000};
// A waiting strip keeps its x of 0 and is off the screen by height alone, unlike the parked nodes,
// which are off on both axes.
constexpr Vec2 kStripHidden{0, 20000};

// The table is filled before any scene exists, so it holds the address of each global strip
// pointer. Reading through it at the time of use gives the strip of the current scene.
struct StripCase {
  const char* name;
  SlidingLayer** strip;
  // The button at the left end, whole on the screen when the strip stands at x 0; the other name
  // is the button at the right end.
  const char* first;
  const char* last;
};

// The three strips, in the order the scene builds them.
const StripCase kStrips[] = {
    {"ingredients", &slide_items, "tikki_item", "bun_item"},
    {"buns", &display_burgeritems, "bun_choice_items0", "bun_choice_items6"},
    {"decorations", &slide_display_decoration, "decoration_choice_items0",
     "decoration_choice_items7"},
};

class StripsTest : public AssemblyTest {
 protected:
  // A fling has to start on the buttons, so its height is taken from one of them.
  float rowHeight(const SlidingLayer* strip, const char* button) {
    return centre(item(strip, button)).y;
  }
};

TEST_F(StripsTest, TheIngredientStripOpensAndTheOthersWaitAboveTheScreen) {
  // An assertion rather than an expectation, because the lines after it use the pointer.
  ASSERT_NE(slide_items, nullptr);
  EXPECT_EQ(slide_items->getParent(), layer());
  EXPECT_EQ(slide_items->getTag(), 1100);
  expectAt(slide_items->getPosition(), 0, 60, "ingredient strip");
  expectAt(display_burgeritems->getPosition(), kStripHidden.x, kStripHidden.y, "bun strip");
  expectAt(slide_display_decoration->getPosition(), kStripHidden.x, kStripHidden.y,
           "decoration strip");
  // The two waiting strips have touch enabled as well, so at the start it is their position that
  // tells them from the open one.
  for (const StripCase& c : kStrips) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((*c.strip)->getLocalZOrder(), 30);
    EXPECT_TRUE((*c.strip)->isTouchEnabled());
    EXPECT_EQ((*c.strip)->getViewRect(), engine::Rect(0, 815, 768, 920));
  }
  // The bar starts at 870. After a strip has been opened and closed it comes back at 850, as the
  // tests of the close mark expect.
  expectAt(position("strip_bar"), 383, 870, "strip_bar");
  expectAt(position("second_bar"), kParked.x, kParked.y, "second_bar");
  expectAt(position("close_button"), kParked.x, kParked.y, "close_button");
  EXPECT_EQ(instruction()->getString(),
            "Tap on any options available on the \n  above scroll to decorate your burger!");
}

// Each strip open over its bar: its row of buttons stands on the bar, and flung to either end
// it shows its last and its first button whole.
TEST_F(StripsTest, EachStripRestsOnItsBarAndScrollsToBothEnds) {
  for (const StripCase& c : kStrips) {
    SCOPED_TRACE(c.name);
    // A new scene for each strip, so that one opened in the round before is not still lying over
    // the next.
    openAssembly();
    std::string bar = "strip_bar";
    // The ingredient strip is open from the start and needs no press. Decorations opened straight
    // over it stand on the same bar; only the buns bring the second one.
    if (*c.strip == display_burgeritems) {
      openBunStrip();
      bar = "second_bar";
    } else if (*c.strip == slide_display_decoration) {
      pressTop("decoration");
      h.frames(1);
    }
    // Read only after the scene has been built and the strip opened.
    SlidingLayer* strip = *c.strip;
    ASSERT_TRUE(strip->isVisible());
    const engine::Rect bar_box = node(bar)->getBoundingBox();
    for (const char* end : {c.first, c.last}) {
      const Vec2 at = centre(item(strip, end));
      EXPECT_GT(at.y, bar_box.minY()) << end;
      EXPECT_LT(at.y, bar_box.maxY()) << end;
    }
    const float y = rowHeight(strip, c.first);
    // Strips open at their left end, so the first fling has to travel; the second proves the way
    // back, and the third that the right end can be reached again.
    for (bool right : {true, false, true}) {
      fling(y, right);
      const engine::MenuItem* shown_end = item(strip, right ? c.last : c.first);
      // The box is in the coordinates of the button's parent, so two opposite corners are
      // converted before they are compared with the screen's edges.
      const engine::Rect box = shown_end->getBoundingBox();
      const Vec2 low = shown_end->getParent()->convertToWorldSpace(box.origin);
      const Vec2 high = shown_end->getParent()->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
      EXPECT_GE(low.x, 0) << (right ? "right end" : "left end");
      EXPECT_LE(high.x, 768) << (right ? "right end" : "left end");
      // A strip 1500 wide, for example, rests at 768 - 1500 = -732 at its right end and at 0 at
      // its left.
      EXPECT_FLOAT_EQ(strip->getPositionX(), right ? 768 - strip->getContentSize().width : 0);
    }
  }
}

TEST_F(StripsTest, TheBackgroundButtonCyclesThroughElevenPictures) {
  // Taken before the first press, to show at the end that changing pictures has not resized the
  // backdrop.
  const engine::Size size = sprite("backdrop")->getContentSize();
  // After each press: the first shows the opening picture again, the twelfth changes nothing.
  const std::vector<std::string> want = {"bg1.png",  "bg2.png",  "bg3.png", "bg4.png", "bg5.png",
                                         "bg6.png",  "bg7.png",  "bg8.png", "bg9.png", "bg10.png",
                                         "bg11.png", "bg11.png", "bg1.png", "bg2.png"};
  EXPECT_EQ(picture("backdrop"), "bg1.png");
  // Eleven pictures take twelve presses to come round: press 11 gives bg11, press 12 keeps it, and
  // press 13 gives bg1 as press 1 did.
  for (size_t i = 0; i < want.size(); ++i) {
    pressTop("background");
    EXPECT_EQ(picture("backdrop"), want[i]) << "press " << i + 1;
  }
  EXPECT_EQ(sprite("backdrop")->getContentSize(), size);
  expectAt(position("backdrop"), 384, 512, "backdrop");
}

TEST_F(StripsTest, ARightDecorationReplacesTheOneBefore) {
  chooseDecoration(4);
  EXPECT_TRUE(shown("decor4"));
  expectAt(position("decor4"), 715, 180, "decor4");
  // The lower number comes second, so the newest choice must win and not the highest.
  chooseDecoration(3);
  EXPECT_TRUE(shown("decor3"));
  expectAt(position("decor3"), 715, 180, "decor3");
  EXPECT_FALSE(shown("decor4"));
  for (const char* left : {"decor1", "decor2", "decor5"})
    expectAt(position(left), kParked.x, kParked.y, left);
  // The strip stays open after a choice.
  EXPECT_TRUE(slide_display_decoration->isVisible());
}

TEST_F(StripsTest, TheNoDecorationChoiceHidesBothSpotsUntilAnotherChoice) {
  // One decoration for the left spot and one for the right, which can be shown together.
  chooseDecoration(1);
  chooseDecoration(6);
  EXPECT_TRUE(shown("decor1"));
  EXPECT_TRUE(shown("decor6"));
  chooseDecoration(0);
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(shown("decor" + std::to_string(n))) << n;
  chooseDecoration(2);
  EXPECT_TRUE(shown("decor2"));
  expectAt(position("decor2"), 35, 282, "decor2");
  // A new left choice brings back only its own spot; the right one stays empty.
  EXPECT_FALSE(shown("decor6"));
}

TEST_F(StripsTest, AStripButtonReleasedWhileTheStripMovesIsIgnored) {
  fling(rowHeight(slide_items, "bun_item"), true);
  // Measured after the fling and used again once the decoration strip has come and gone, so the
  // test counts on the ingredient strip keeping its scroll.
  const Vec2 bun = centre(item(slide_items, "bun_item"));
  pressTop("decoration");  // opened and closed again: the choice ignores the drag too
  h.frames(1);
  // The search in the trace below starts here, so an earlier line cannot satisfy it.
  const int from = mark();
  const Vec2 choice = centre(item(slide_display_decoration, "decoration_choice_items1"));
  h.down(choice.x, choice.y);
  // One unit of movement between down and up is enough to make the release count as a drag.
  h.move(choice.x + 1, choice.y);
  h.up(choice.x + 1, choice.y);
  h.frames(1);
  expectAt(position("decor1"), kParked.x, kParked.y, "decor1");
  const Vec2 mark_at = position("close_button");
  h.tap(mark_at.x, mark_at.y);
  h.frames(1);

  h.down(bun.x, bun.y);
  h.move(bun.x - 1, bun.y);
  h.up(bun.x - 1, bun.y);
  EXPECT_FALSE(instruction()->isVisible());
  EXPECT_GE(h.find("log: in burger", from), from);
  expectAt(display_burgeritems->getPosition(), kStripHidden.x, kStripHidden.y, "bun strip");
  EXPECT_TRUE(slide_items->isVisible());
  expectAt(position("second_bar"), kParked.x, kParked.y, "second_bar");

  // A plain tap opens the bun strip over the ingredient strip.
  h.frames(1);
  // Down and up at one point, where the drag of one unit to the left ended.
  h.tap(bun.x - 1, bun.y);
  expectAt(display_burgeritems->getPosition(), 0, 60, "bun strip");
  EXPECT_TRUE(display_burgeritems->isVisible());
  EXPECT_TRUE(display_burgeritems->isTouchEnabled());
  EXPECT_FALSE(slide_items->isVisible());
  EXPECT_FALSE(slide_items->isTouchEnabled());
  expectAt(position("strip_bar"), kParked.x, kParked.y, "strip_bar");
  expectAt(position("second_bar"), 383, 850, "second_bar");
  expectAt(position("close_button"), 737, 770, "close_button");
}

TEST_F(StripsTest, DecorationsFromTheBunStripThenCloseLeaveBothBarsUnderTheStrip) {
  openBunStrip();
  pressTop("decoration");
  h.frames(1);
  EXPECT_FALSE(display_burgeritems->isVisible());
  EXPECT_FALSE(display_burgeritems->isTouchEnabled());
  EXPECT_TRUE(slide_display_decoration->isVisible());
  // Decorations lie at 190, where the ingredient and bun strips open at 60.
  expectAt(slide_display_decoration->getPosition(), 0, 190, "decoration strip");
  // Opened over the buns, the decorations keep the bun strip's bar and do not bring back the first
  // one.
  expectAt(position("second_bar"), 383, 850, "second_bar");
  expectAt(position("strip_bar"), kParked.x, kParked.y, "strip_bar");

  h.tap(737, 770);
  h.frames(1);
  expectAt(position("strip_bar"), 383, 850, "strip_bar");
  expectAt(position("second_bar"), 383, 850, "second_bar");
  expectAt(position("close_button"), kParked.x, kParked.y, "close_button");
  EXPECT_TRUE(slide_items->isVisible());
  EXPECT_TRUE(slide_items->isTouchEnabled());
  EXPECT_FALSE(slide_display_decoration->isVisible());
  EXPECT_FALSE(slide_display_decoration->isTouchEnabled());
}

// Once the mark stands at (737, 770), a touch down inside its box closes whatever is open; a
// touch beside it, or at its place before it came, closes nothing.
TEST_F(StripsTest, ATouchDownOnTheCloseMarkClosesWhateverStripIsOpen) {
  struct Case {
    const char* name;
    // Strips to open, in the order of the presses.
    std::vector<std::string> open;  // "bun", "decoration"
  };
  const Case cases[] = {
      {"bun strip", {"bun"}},
      {"decoration strip", {"decoration"}},
      {"decorations over the bun strip", {"bun", "decoration"}},
  };
  h.tap(737, 770);  // parked: nothing happens
  EXPECT_TRUE(slide_items->isVisible());
  expectAt(position("strip_bar"), 383, 870, "strip_bar");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openAssembly();
    for (const std::string& what : c.open) {
      if (what == "bun")
        openBunStrip();
      else
        pressTop("decoration");
      h.frames(1);
    }
    // Read after the strips are open, since the mark has a place on the screen only then.
    const engine::Rect box = node("close_button")->getBoundingBox();
    // Each of these two taps is outside on one axis only, by one unit: first to the right, then
    // below. A box test that ignored either axis would close the strip.
    h.tap(box.maxX() + 1, box.midY());
    h.tap(box.midX(), box.minY() - 1);
    // The ingredient strip returns only on closing, so its being hidden means that the other strip
    // is still open.
    EXPECT_FALSE(slide_items->isVisible()) << "a touch beside the mark";

    h.down(box.maxX(), box.minY());  // a corner of the box counts
    h.up(box.maxX(), box.minY());
    h.frames(1);
    EXPECT_TRUE(slide_items->isVisible());
    EXPECT_TRUE(slide_items->isTouchEnabled());
    EXPECT_FALSE(display_burgeritems->isVisible());
    EXPECT_FALSE(slide_display_decoration->isVisible());
    expectAt(position("close_button"), kParked.x, kParked.y, "close_button");
    expectAt(position("strip_bar"), 383, 850, "strip_bar");
  }
}

}  // namespace
