/*
 * Drives SlidingLayer strips with touches and frames and checks position, velocity, edge state and
 * the shared flag `temp`. A move shifts the strip at once and sets `temp` to 2; velocity sampling,
 * gliding and the jump back from an end happen only when frames run, so the place of `frames()`
 * between touches is part of what is tested. Button callbacks record the flag they saw in
 * `pressed`, as in "item1 temp=2". The fixtures build one wide strip, a strip that stacks
 * children, and three strips sharing one window, where the flag behaves differently.
 */
#include "widgets/SlidingLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/widgets/strip_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// One strip as wide as the game's ingredient strip: 2250 x 890 at (0, 60), nine buttons in a
// row centred on x 1125 at y 877; button 1 is centred at (570, 877).
class OneStripTest : public StripTest {
 public:
  void SetUp() override {
    StripTest::SetUp();
    s = strip("item", 2250, 890, 9, Vec2(0, 60));
  }
  // A fresh strip for the next case of a table.
  void renew() {
    // The old strip leaves the scene first; otherwise both would lie under the same touches. The
    // globals and `pressed` outlive a strip, so they are reset separately.
    s->removeFromParent();
    s = strip("item", 2250, 890, 9, Vec2(0, 60));
    resetGlobals();
    pressed.clear();
  }
  SlidingLayer* s = nullptr;
};

TEST_F(OneStripTest, ButtonsSitInOneRowInTheMiddleOfTheStrip) {
  // The buttons are 185 apart and the fifth is on the middle: 1125 - 4 * 185 = 385 for button 0,
  // and 385 + 8 * 185 = 1865 for button 8.
  EXPECT_FLOAT_EQ(buttonCentre(s, 0).x, 385);
  EXPECT_FLOAT_EQ(buttonCentre(s, 1).x, 570);
  EXPECT_FLOAT_EQ(buttonCentre(s, 8).x, 1865);
  EXPECT_FLOAT_EQ(buttonCentre(s, 1).y, 877);
}

TEST_F(OneStripTest, TouchDownOutsideTheViewRectangleIsNotTaken) {
  MenuPanel* outside = panel("out", 1);
  outside->setPosition(100, 500);
  scene->addChild(outside);
  struct Case {
    Vec2 down;
    bool taken;
  };
  // The lower edge of the view rectangle belongs to it: a touch at y 815 drags the strip, one at
  // 814 does not. The last row lands on the separate panel, which must still get its touch.
  const Case cases[] = {
      {{570, 877}, true}, {{570, 815}, true}, {{570, 814}, false}, {{100, 500}, false}};
  for (const Case& c : cases) {
    renew();
    touch(TouchPhase::Began, c.down.x, c.down.y);
    touch(TouchPhase::Moved, c.down.x + 10, c.down.y);
    EXPECT_FLOAT_EQ(s->getPositionX(), c.taken ? 10 : 0) << c.down.y;
    EXPECT_EQ(temp, c.taken ? 2 : 1) << c.down.y;
    touch(TouchPhase::Ended, c.down.x + 10, c.down.y);
    // A strip that took the touch now stands at 10, past its left end, and needs a frame to return
    // to 0. One that did not take it has to stay at 0.
    frames(2);
    EXPECT_FLOAT_EQ(s->getPositionX(), 0) << c.down.y;
    if (c.down.y == 500) {
      EXPECT_THAT(pressed, ElementsAre("out0 temp=1")) << "the button under the finger works";
    }
  }
}

TEST_F(OneStripTest, TapPressesAButtonAndAnyMoveMakesItIgnoreTheRelease) {
  struct Case {
    const char* name;
    std::vector<Vec2> steps;
    int frames_between;
    const char* seen;
  };
  // The button's callback runs in every row; only the flag it reads differs. Any move sets the
  // flag to 2 for good until the release, even one that returns to its start or runs across the
  // axis and leaves the strip in place. A frame before the release does not clear it either while
  // this is the only strip.
  const Case cases[] = {
      {"tap, no move", {}, 0, "item1 temp=1"},
      {"a move of one unit, up in the same frame", {{1, 0}}, 0, "item1 temp=2"},
      {"out and back again", {{3, 0}, {-3, 0}}, 0, "item1 temp=2"},
      {"a move, then a frame before the release", {{1, 0}}, 1, "item1 temp=2"},
      {"a move across the strip's axis only", {{0, 4}}, 0, "item1 temp=2"},
  };
  for (const Case& c : cases) {
    renew();
    drag(buttonCentre(s, 1), c.steps, c.frames_between);
    EXPECT_THAT(pressed, ElementsAre(c.seen)) << c.name;
    frames(1);
    EXPECT_EQ(temp, 1) << c.name << ": the first frame after the release clears the flag";
  }
}

TEST_F(OneStripTest, ReleasedPastAnEndItJumpsBackToThatEnd) {
  struct Case {
    const char* name;
    std::vector<Vec2> steps;
    int frames_to_settle;
    float x;
  };
  // The strip may rest between x 0 and 768 - 2250 = -1482. In the third row the last move gives a
  // velocity of -100 / 2 = -50, so from -1400 it glides by -48 to -1448 and by -46.08 to -1494.08,
  // past the end, and the third frame puts it back. In the last row it glides from -10 by 43.2 to
  // 33.2 and is back at 0 a frame later.
  const Case cases[] = {
      {"left end at 40", {{40, 0}}, 1, 0},
      {"right end at 700", {{-1550, 0}}, 1, 768 - 2250},
      {"gliding on past the right end", {{-1300, 0}, {-100, 0}}, 3, 768 - 2250},
      {"gliding on past the left end", {{-100, 0}, {90, 0}}, 2, 0},
  };
  for (const Case& c : cases) {
    renew();
    Vec2 at = buttonCentre(s, 1);
    touch(TouchPhase::Began, at.x, at.y);
    for (Vec2 step : c.steps) {
      at = at + step;
      touch(TouchPhase::Moved, at.x, at.y);
      frames(1);
      EXPECT_FLOAT_EQ(s->getPositionX(), at.x - 570)
          << c.name << ": the finger drags past the ends freely";
    }
    touch(TouchPhase::Ended, at.x, at.y);
    frames(c.frames_to_settle);
    EXPECT_NEAR(s->getPositionX(), c.x, 1e-3) << c.name;
    // Speed left over from the glide must not carry the strip away from the end again.
    frames(10);
    EXPECT_NEAR(s->getPositionX(), c.x, 1e-3) << c.name << ": it stays at the end";
    EXPECT_EQ(temp, 1) << c.name;
  }
}

TEST_F(OneStripTest, AfterAFlingItGlidesOnLosingFourPercentAFrameUntilBelowATenth) {
  const Vec2 at = buttonCentre(s, 1);
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Moved, at.x - 20, at.y);
  frames(1);
  // Velocity is half the distance between two samples: (-20 - 0) * 0.5 = -10. The loss is applied
  // before the strip moves, so the first glide step is already -10 * 0.96 = -9.6.
  EXPECT_FLOAT_EQ(s->getVelocity(), -10);
  touch(TouchPhase::Ended, at.x - 20, at.y);
  float x = s->getPositionX();
  std::vector<float> steps;
  for (int i = 0; i < 3; ++i) {
    frames(1);
    steps.push_back(s->getPositionX() - x);
    x = s->getPositionX();
  }
  EXPECT_NEAR(steps[0], -9.6, 1e-4);
  EXPECT_NEAR(steps[1], -9.216, 1e-4);
  EXPECT_NEAR(steps[2], -8.84736, 1e-4);
  int moving = 3;
  // Counting starts at 3 for the frames already run above. The cap of 500 makes a strip that never
  // stops fail the check below instead of looping forever.
  for (; moving < 500 && s->getVelocity() != 0; ++moving) frames(1);
  // 10 * 0.96^n falls below 0.1 after 113 frames; the next frame zeroes it.
  EXPECT_EQ(moving, 114);
  x = s->getPositionX();
  frames(10);
  EXPECT_EQ(s->getPositionX(), x);
  EXPECT_EQ(temp, 1);
}

TEST_F(OneStripTest, FirstSampleOfANewDragIsMeasuredFromThePreviousDragsLastSample) {
  const Vec2 at = buttonCentre(s, 1);
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Moved, at.x - 100, at.y);
  frames(1);  // last sample at -100
  // No frame follows this move, so the strip stands at -150 while the last sample remains -100.
  touch(TouchPhase::Moved, at.x - 150, at.y);
  touch(TouchPhase::Ended, at.x - 150, at.y);
  // Down again before any frame: this drag begins at -150.
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Moved, at.x - 10, at.y);
  frames(1);
  EXPECT_FLOAT_EQ(s->getPositionX(), -160);
  // The new drag covers just 10 units, which alone would give -5. Measured from the old sample at
  // -100 it is -60 * 0.5 = -30.
  EXPECT_FLOAT_EQ(s->getVelocity(), (-160 - -100) * 0.5f);
  touch(TouchPhase::Ended, at.x - 10, at.y);
}

TEST_F(OneStripTest, CancelledTouchLeavesTheStripDraggingUntilALaterTouchEnds) {
  const Vec2 at = buttonCentre(s, 1);
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Moved, at.x + 40, at.y);
  // A cancel does not end the drag: the strip stays at 40, past its left end, and the flag keeps
  // its value however many frames run.
  touch(TouchPhase::Cancelled, at.x + 40, at.y);
  frames(10);
  EXPECT_TRUE(s->isDragging());
  EXPECT_FLOAT_EQ(s->getPositionX(), 40) << "no end correction while dragging";
  EXPECT_EQ(temp, 2) << "with one strip nothing clears the flag";
  tap(at.x, at.y);
  // This tap has no move of its own; the 2 is left over from the cancelled drag. Its release ends
  // the drag, and the next frame can then correct the end and clear the flag.
  EXPECT_THAT(pressed, ElementsAre("item1 temp=2"));
  EXPECT_FALSE(s->isDragging());
  frames(1);
  EXPECT_FLOAT_EQ(s->getPositionX(), 0);
  EXPECT_EQ(temp, 1);
}

TEST_F(OneStripTest, VisibilityPlaysNoPartInTheStripsTouchesButTheButtonsIgnoreThem) {
  struct Case {
    const char* name;
    bool visible, touches;
    bool moves;
    std::vector<std::string> after_tap, after_drag;
  };
  // Two separate switches: touch enabling decides whether the strip moves, visibility whether its
  // buttons react. A hidden strip with touches on still slides, and a shown one with touches off
  // still has working buttons, which then read 1 even after a drag. `after_drag` includes the
  // entry from the tap because `pressed` is not cleared in between.
  const Case cases[] = {
      {"shown, touches on", true, true, true, {"item1 temp=1"}, {"item1 temp=1", "item1 temp=2"}},
      {"hidden, touches on", false, true, true, {}, {}},
      {"hidden, touches off", false, false, false, {}, {}},
      {"shown, touches off",
       true,
       false,
       false,
       {"item1 temp=1"},
       {"item1 temp=1", "item1 temp=1"}},
  };
  for (const Case& c : cases) {
    renew();
    s->setVisible(c.visible);
    s->setTouchEnabled(c.touches);
    const Vec2 at = buttonCentre(s, 1);
    tap(at.x, at.y);
    EXPECT_EQ(pressed, c.after_tap) << c.name;
    touch(TouchPhase::Began, at.x, at.y);
    touch(TouchPhase::Moved, at.x - 30, at.y);
    EXPECT_FLOAT_EQ(s->getPositionX(), c.moves ? -30 : 0) << c.name;
    EXPECT_EQ(temp, c.moves ? 2 : 1) << c.name;
    touch(TouchPhase::Ended, at.x - 30, at.y);
    EXPECT_EQ(pressed, c.after_drag) << c.name;
  }
}

TEST_F(OneStripTest, RoundZeroesOnlySpeedsBelowATenth) {
  // An edge state to watch: released past the left end, it is set in the jump's frame.
  drag(buttonCentre(s, 1), {{40, 0}}, 0);
  frames(1);
  ASSERT_EQ(s->getEdgeState(), 2);
  struct Case {
    float in, out;
    int edge_after;
  };
  // Zeroing a small speed also resets the edge state to 0; an input of exactly 0 or of 0.1 leaves
  // it alone. The order of rows matters, since the state carries over: the rows expecting 2 must
  // come before the first one that resets it.
  const Case cases[] = {{0, 0, 2},   {0.1f, 0.1f, 2}, {-0.1f, -0.1f, 2},
                        {12, 12, 2}, {-0.09f, 0, 0},  {0.09f, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(s->round(c.in), c.out) << c.in;
    EXPECT_EQ(s->getEdgeState(), c.edge_after) << c.in;
  }
}

// Children are stacked top to bottom; the strip grows when the room runs out.
class StackTest : public StripTest {
 public:
  void SetUp() override {
    StripTest::SetUp();
    s = SlidingLayer::create(SlideHorizontal, Size(500, 200), Rect(0, 0, 768, 400),
                             Color4B{0, 0, 0, 0});
    scene->addChild(s);
  }
  static Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
  }
  SlidingLayer* s = nullptr;
};

TEST_F(StackTest, MarginsComeFromTheViewRectangle) {
  EXPECT_FLOAT_EQ(s->getMarginY(), 10);
  // This is 0.04 of the view rectangle's width of 768.
  EXPECT_FLOAT_EQ(s->getMarginX(), 30.72f);
  EXPECT_EQ(s->getPosition(), Vec2(0, 0)) << "a horizontal strip starts at the window's origin";
  SlidingLayer* vertical = SlidingLayer::create(SlideVertical, Size(500, 300),
                                                Rect(20, 50, 768, 400), Color4B{0, 0, 0, 0});
  // x comes from the rectangle, while y is 400 - 300 = 100: the rectangle's own y of 50 is not
  // added.
  EXPECT_EQ(vertical->getPosition(), Vec2(20, 100)) << "its top at the window's height";
}

TEST_F(StackTest, AVerticalStripFollowsTheFingerAlongY) {
  SlidingLayer* vertical = SlidingLayer::create(SlideVertical, Size(500, 300), Rect(0, 0, 768, 400),
                                                Color4B{0, 0, 0, 0});
  scene->addChild(vertical);
  touch(TouchPhase::Began, 100, 200);
  touch(TouchPhase::Moved, 130, 170);
  // The finger moves by (30, -30), but only the y part reaches the strip.
  EXPECT_EQ(vertical->getPosition(), Vec2(0, 100 - 30));
  EXPECT_EQ(temp, 2);
  touch(TouchPhase::Ended, 130, 170);
}

TEST_F(StackTest, AChildTallerThanTheRoomGrowsTheStripAndMovesTheEarlierChildrenUp) {
  Node* a = box(100, 80);
  s->addChildWithSize(a, a->getContentSize(), AlignCenter);
  // The first child hangs below the top margin: 200 - 10 leaves its upper edge at 190, and half
  // its height of 80 puts the centre at 150.
  EXPECT_FLOAT_EQ(a->getPositionY(), 200 - 10 - 40);
  EXPECT_FLOAT_EQ(s->getPositionY(), 400 - 200);
  // Between the first child and the bottom margin 200 - 10 - 80 - 10 = 100 is free, 50 short of
  // this child's 150. The strip grows to 250, the first child rises by 50 so that it keeps its
  // distance from the top, and the strip's y drops by 50 so that its top stays at 400.
  Node* b = box(100, 150);
  s->addChildWithSize(b, b->getContentSize(), AlignCenter);
  EXPECT_FLOAT_EQ(s->getContentSize().height, 10 + 80 + 150 + 10);
  EXPECT_FLOAT_EQ(a->getPositionY(), 150 + 50);
  EXPECT_FLOAT_EQ(b->getPositionY(), 250 - 10 - 75 - 80);
  EXPECT_FLOAT_EQ(s->getPositionY(), 400 - 250);
  EXPECT_EQ(a->getTag(), 0);
  EXPECT_EQ(b->getTag(), 1);
  // The strip is now exactly full, so even a child 5 high makes it grow, by 5.
  Node* c = box(100, 5);
  s->addChildWithSize(c, c->getContentSize(), AlignCenter);
  EXPECT_FLOAT_EQ(s->getContentSize().height, 10 + 80 + 150 + 5 + 10) << "grows by what is short";
  EXPECT_FLOAT_EQ(a->getPositionY(), 205);
  EXPECT_EQ(c->getTag(), 2);
  s->addChildWithSize(nullptr, Size(1, 1), AlignCenter);
  s->addChildWithSize(c, Size(1, 1), AlignCenter);
  EXPECT_EQ(s->getChildren().size(), 3u) << "no node, or one already placed, is refused";
}

TEST_F(StackTest, AlignmentSetsTheAnchorAndTheSideOfTheSlot) {
  struct Case {
    Alignment alignment;
    Vec2 anchor;
    float x;
  };
  const Case cases[] = {
      {AlignCenter, {0.5f, 0.5f}, 250},      {AlignLeft, {0, 0.5f}, 30.72f},
      {AlignRight, {1, 0.5f}, 500 - 30.72f}, {AlignTop, {0.5f, 1}, 250},
      {AlignBottom, {0.5f, 0}, 250},
  };
  for (const Case& c : cases) {
    // A new strip for each row puts the node in the first slot, with its centre at y 150. Without
    // it the nodes would stack and y would change from row to row.
    StackTest::SetUp();
    Node* n = box(100, 80);
    s->addChildWithSize(n, n->getContentSize(), c.alignment);
    EXPECT_EQ(n->getAnchorPoint(), c.anchor) << c.alignment;
    EXPECT_FLOAT_EQ(n->getPositionX(), c.x) << c.alignment;
    // Top and bottom alignment change only the anchor. The position stays on the slot's middle, so
    // a node aligned to the top extends down from there.
    EXPECT_FLOAT_EQ(n->getPositionY(), 150) << c.alignment;
  }
  Node* n = box(100, 80);
  n->setAnchorPoint(Vec2(0.2f, 0.3f));
  n->setPosition(1, 2);
  // The node is still added as a child; only its anchor and position are left untouched.
  s->addChildWithSize(n, n->getContentSize(), static_cast<Alignment>(9));
  EXPECT_EQ(n->getAnchorPoint(), Vec2(0.2f, 0.3f)) << "an unknown alignment leaves the node be";
  EXPECT_EQ(n->getPosition(), Vec2(1, 2));
  EXPECT_EQ(n->getParent(), s);
}

// The three strips of the assembly step, as it builds them: the ingredient strip open at
// (0, 60), the bun and decoration strips parked at (0, 20000) with their touches on, all
// over the same window (0, 815, 768, 920). Opening and closing do what the step does.
class ThreeStripsTest : public StripTest {
 public:
  void SetUp() override {
    StripTest::SetUp();
    items = strip("item", 250 * 9, 890, 9, Vec2(0, 60));
    items->setTag(1100);
    buns = strip("bun", 250 * 7, 890, 7, Vec2(0, 20000));
    decorations = strip("deco", 250 * 8, 910, 8, Vec2(0, 20000));
    frames(1);
  }
  static void show(SlidingLayer* s, bool on) {
    // Both switches are needed, since a strip that is merely hidden would still follow the finger.
    s->setVisible(on);
    s->setTouchEnabled(on);
  }
  void openBuns() {
    show(buns, true);
    buns->setPosition(0, 60);
    show(items, false);
  }
  void openDecorations() {
    show(items, false);
    show(buns, false);
    show(decorations, true);
    decorations->setPosition(0, 190);
  }
  // Positions are not touched here: a closed strip stays where it was left, and only the open
  // functions put it back at its start.
  void close() {
    show(buns, false);
    show(items, true);
    show(decorations, false);
  }
  // Drags the open strip by `dx` in ten moves with a frame after each.
  void fling(float dx) { drag(Vec2(400, 900), std::vector<Vec2>(10, Vec2(dx / 10, 0))); }

  SlidingLayer *items = nullptr, *buns = nullptr, *decorations = nullptr;
};

TEST_F(ThreeStripsTest, DragOnTheOpenStripLeavesTheParkedStripsWhereTheyWait) {
  // Ends at -1500, beyond the right end at -1482, so the frames that follow must also correct the
  // open strip. The parked strips have touches on and share its window, yet none of this may reach
  // them.
  fling(-1500);
  frames(3);
  EXPECT_FLOAT_EQ(items->getPositionX(), 768 - 2250);
  for (SlidingLayer* parked : {buns, decorations}) {
    EXPECT_EQ(parked->getPosition(), Vec2(0, 20000));
    EXPECT_EQ(parked->getVelocity(), 0);
    EXPECT_EQ(parked->getEdgeState(), 0);
  }
  openBuns();
  // Several frames are checked because a stale velocity or edge state would show only once the
  // strip is updated, not at the moment it is placed.
  for (int i = 0; i < 5; ++i) {
    frames(1);
    EXPECT_EQ(buns->getPosition(), Vec2(0, 60)) << "frame " << i << " after opening";
  }
  openDecorations();
  frames(5);
  EXPECT_EQ(decorations->getPosition(), Vec2(0, 190));
}

TEST_F(ThreeStripsTest, AStripOpenedAgainAfterItsEndWasCorrectedOpensAtItsStart) {
  struct Case {
    const char* name;
    // Pointers to members let one loop serve both strips: a row names its strip and the function
    // that opens it, and the test object is supplied at the call.
    SlidingLayer* ThreeStripsTest::*strip;
    void (ThreeStripsTest::*open)();
    Vec2 place;
    float width;
  };
  const Case cases[] = {
      {"bun strip", &ThreeStripsTest::buns, &ThreeStripsTest::openBuns, {0, 60}, 1750},
      {"decoration strip",
       &ThreeStripsTest::decorations,
       &ThreeStripsTest::openDecorations,
       {0, 190},
       2000},
  };
  for (const Case& c : cases) {
    SlidingLayer* s = this->*c.strip;
    (this->*c.open)();
    frames(1);
    fling(-1400);
    frames(3);
    // The rest of the case depends on this: the strip must have hit its right end, 768 - 1750 =
    // -982 for the buns and 768 - 2000 = -1232 for the decorations, or reopening it would prove
    // nothing about a corrected end.
    ASSERT_FLOAT_EQ(s->getPositionX(), 768 - c.width) << c.name << ": held at its right end";
    close();
    frames(1);
    (this->*c.open)();
    for (int i = 0; i < 5; ++i) {
      frames(1);
      EXPECT_EQ(s->getPosition(), c.place) << c.name << ", frame " << i << " after opening";
    }
    close();
    frames(1);
  }
}

TEST_F(ThreeStripsTest, ReleaseInALaterFrameThanTheLastMoveIsTakenByTheButton) {
  struct Case {
    const char* name;
    bool buns_open;
    int frames_before_release;
    const char* seen;
  };
  // With three strips a single frame sets the flag back to 1 while the finger is still down, so a
  // release one frame after the last move looks like a plain tap to the button. With one strip the
  // same frame leaves it at 2.
  const Case cases[] = {
      {"ingredients, up in the frame of the last move", false, 0, "item1 temp=2"},
      {"ingredients, up a frame later", false, 1, "item1 temp=1"},
      {"buns, up in the frame of the last move", true, 0, "bun1 temp=2"},
      {"buns, up a frame later", true, 1, "bun1 temp=1"},
  };
  for (const Case& c : cases) {
    // Closing switches the parked strips' touches off, so the cases with every strip's
    // touches on come first.
    if (c.buns_open) openBuns();
    frames(1);
    pressed.clear();
    SlidingLayer* open = c.buns_open ? buns : items;
    const Vec2 at = buttonCentre(open, 1);
    touch(TouchPhase::Began, at.x, at.y);
    touch(TouchPhase::Moved, at.x + 2, at.y);
    touch(TouchPhase::Moved, at.x + 1, at.y);
    frames(c.frames_before_release);
    touch(TouchPhase::Ended, at.x + 1, at.y);
    EXPECT_THAT(pressed, ElementsAre(c.seen)) << c.name;
    // The drag left the strip at 1, past its left end. These frames let it return to 0 and clear
    // the flag before the next row.
    frames(2);
    if (c.buns_open) close();
  }
}

}  // namespace
}  // namespace engine::testing
