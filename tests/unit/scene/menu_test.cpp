/*
 * Taps and drags over a two-button menu and checks which button is activated, which one shows as
 * pressed, and whether the touch goes on to the layer underneath. The menu takes a touch only if
 * it goes down on a usable button; after that the selection follows the finger, and lifting
 * activates the button then under it. Button call-backs write to `activated` and the layer writes
 * to `journal`, so between them the two lists tell who got a touch. Tables of cases share one
 * stage and must put it back between rows.
 */
#include "engine/scene/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/unit/scene/probe_layer.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A standard layer "S" on the stage holding a plain node that holds a menu at (384, 500) of
// two buttons in a row 10 apart: "A" 100 wide (x 304..404) and "B" 50 wide (x 414..464),
// both 60 high (y 470..530).
class MenuTest : public StageTest {
 public:  // the table below reaches the parts
  void SetUp() override {
    layer = ProbeLayer::standard("S", &journal);
    runLayer(layer);
    holder = Node::create();
    layer->addChild(holder);
    a = button("A", picture("a.png", 100, 60), picture("a_on.png", 100, 60));
    b = button("B", picture("b.png", 50, 60), picture("b_on.png", 50, 60));
    menu = Menu::create(a, b);
    // Must follow the creation of both buttons, as the layout depends on their widths.
    menu->alignItemsHorizontallyWithPadding(10);
    menu->setPosition(384, 500);
    holder->addChild(menu);
  }
  ImageMenuItem* button(const std::string& name, const std::string& normal,
                        const std::string& pressed) {
    // `name` is captured by copy, because the call-back runs long after the argument has gone.
    return ImageMenuItem::create(normal, pressed,
                                 [this, name](Node*) { activated.push_back(name); });
  }

  ProbeLayer* layer = nullptr;
  Node* holder = nullptr;
  Menu* menu = nullptr;
  // Plain pointers into the tree on the stage, valid as long as the nodes stay in it.
  ImageMenuItem *a = nullptr, *b = nullptr;
  ProbeLayer::Journal journal;
  std::vector<std::string> activated;
};

TEST_F(MenuTest, RowIsCentredOnTheMenusOrigin) {
  const Rect ra = a->getBoundingBox(), rb = b->getBoundingBox();
  // The row is 100 + 10 + 50 = 160 wide, so it starts at -80: A takes -80..20, and B takes 30..80
  // after the gap.
  EXPECT_FLOAT_EQ(ra.minX(), -80);
  EXPECT_FLOAT_EQ(ra.maxX(), 20);
  EXPECT_FLOAT_EQ(rb.minX(), 30);
  EXPECT_FLOAT_EQ(rb.maxX(), 80);
  EXPECT_FLOAT_EQ(ra.midY(), 0);
}

TEST_F(MenuTest, OneItemMenusPositionIsItsButtonsCentre) {
  Menu* single = Menu::create(button("C", picture("c.png", 40, 20), "c.png"));
  single->setPosition(100, 200);
  layer->addChild(single);
  const Node* item = single->getChildren().front();
  // (20, 10) is the middle of the 40 x 20 picture in the item's own space.
  const Vec2 centre = item->convertToWorldSpace(Vec2(20, 10));
  EXPECT_FLOAT_EQ(centre.x, 100);
  EXPECT_FLOAT_EQ(centre.y, 200);
  // One unit inside the corner at (120, 210), so the touch area is checked to its edge as well as
  // at the centre.
  tap(119, 209);
  EXPECT_THAT(activated, ElementsAre("C"));
}

// A way to make button A unusable; `block` gets the fixture so that the table can be built before
// any test runs.
struct BlockCase {
  const char* name;
  std::function<void(MenuTest&)> block;
};

const BlockCase kBlocks[] = {
    {"item hidden", [](MenuTest& t) { t.a->setVisible(false); }},
    {"menu hidden", [](MenuTest& t) { t.menu->setVisible(false); }},
    {"a plain ancestor hidden", [](MenuTest& t) { t.holder->setVisible(false); }},
    {"the layer hidden", [](MenuTest& t) { t.layer->setVisible(false); }},
    {"item disabled", [](MenuTest& t) { t.a->setEnabled(false); }},
    {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }},
};

TEST_F(MenuTest, ItemReactsOnlyWhenItAndEveryAncestorAreVisibleAndEnabled) {
  // The centre of A. This first tap proves that the button works and that the menu keeps the touch
  // from the layer, so the failures below are due to the block.
  tap(354, 500);
  ASSERT_THAT(activated, ElementsAre("A"));
  ASSERT_THAT(journal, IsEmpty());
  for (const BlockCase& c : kBlocks) {
    activated.clear();
    journal.clear();
    c.block(*this);
    tap(354, 500);
    EXPECT_THAT(activated, IsEmpty()) << c.name;
    EXPECT_THAT(journal, ElementsAre("S began 0", "S ended 0"))
        << c.name << ": a touch the menu does not take goes on to the layer";
    // Undoes whichever block was applied, so that each row tests one cause alone.
    for (Node* n :
         {static_cast<Node*>(a), static_cast<Node*>(menu), holder, static_cast<Node*>(layer)})
      n->setVisible(true);
    a->setEnabled(true);
    menu->setEnabled(true);
  }
}

// One finger's path from down to up, with the names of the buttons it should activate.
struct PathCase {
  const char* name;
  Vec2 down;
  std::vector<Vec2> moves;
  Vec2 up;  // may differ from the last move: platforms do not always move before lifting
  std::vector<std::string> activated;
};

const PathCase kPaths[] = {
    {"tap on A", {354, 500}, {}, {354, 500}, {"A"}},
    {"down on A, over to B, up", {354, 500}, {{400, 500}, {439, 500}}, {439, 500}, {"B"}},
    {"down on A, over B, back to A", {354, 500}, {{439, 500}, {354, 520}}, {354, 520}, {"A"}},
    {"down on A, up in the gap", {354, 500}, {{409, 500}}, {409, 500}, {}},
    {"down on A, up off the menu", {354, 500}, {{354, 700}}, {354, 700}, {}},
    {"down off the menu, up on B", {600, 800}, {{439, 500}}, {439, 500}, {}},
    {"down on A, up on B without a move", {354, 500}, {}, {439, 500}, {"B"}},
    {"down on A, up off the menu without a move", {354, 500}, {}, {100, 100}, {}},
};

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheItemUnderItAtTheEndIsActivated) {
  // Works out the expected button from the stage layout, independently of the menu's own hit test;
  // the gap at x 404..414 gives an empty name.
  auto under = [](Vec2 p) -> std::string {
    if (p.y < 470 || p.y > 530) return "";
    return p.x >= 304 && p.x <= 404 ? "A" : p.x >= 414 && p.x <= 464 ? "B" : "";
  };
  for (const PathCase& c : kPaths) {
    activated.clear();
    touch(TouchPhase::Began, c.down.x, c.down.y);
    Vec2 at = c.down;
    // `at` ends as the last point sent before the lift, or stays at the touch-down point if there
    // were no moves.
    for (Vec2 m : c.moves) touch(TouchPhase::Moved, (at = m).x, m.y);
    // While the finger is down the item under it, and only it, shows as pressed.
    const std::string pressed = under(c.down).empty() ? "" : under(at);
    // A touch that went down off the menu selects nothing, even once it is over B. In the rows
    // without a move A is still pressed here, and only the lift brings in the new position.
    EXPECT_EQ(a->isSelected(), pressed == "A") << c.name;
    EXPECT_EQ(b->isSelected(), pressed == "B") << c.name;
    touch(TouchPhase::Ended, c.up.x, c.up.y);
    EXPECT_EQ(activated, c.activated) << c.name;
    EXPECT_FALSE(a->isSelected() || b->isSelected()) << c.name;
  }
}

TEST_F(MenuTest, ButtonHiddenWhileHeldDoesNotFireOnRelease) {
  touch(TouchPhase::Began, 354, 500);
  menu->setVisible(false);
  touch(TouchPhase::Ended, 354, 500);
  // The release checks visibility again, so having been pressed is not enough to fire.
  EXPECT_THAT(activated, IsEmpty());
  // The selection is cleared all the same; otherwise the button would look pressed when shown
  // again.
  EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, PressedButtonShowsItsSecondPicture) {
  ASSERT_NE(a->getNormalImage(), nullptr);
  ASSERT_NE(a->getSelectedImage(), nullptr);
  EXPECT_TRUE(a->getNormalImage()->isVisible());
  EXPECT_FALSE(a->getSelectedImage()->isVisible());
  touch(TouchPhase::Began, 354, 500);
  // The two pictures swap: exactly one is visible in either state.
  EXPECT_FALSE(a->getNormalImage()->isVisible());
  EXPECT_TRUE(a->getSelectedImage()->isVisible());
  touch(TouchPhase::Ended, 354, 500);
  EXPECT_TRUE(a->getNormalImage()->isVisible());
  EXPECT_FALSE(a->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, CancelledTouchActivatesNothing) {
  touch(TouchPhase::Began, 354, 500);
  touch(TouchPhase::Cancelled, 354, 500);
  EXPECT_THAT(activated, IsEmpty());
  // A cancel clears the pressed state as a release does, but without running the call-back.
  EXPECT_FALSE(a->isSelected());
  tap(439, 500);
  EXPECT_THAT(activated, ElementsAre("B")) << "the menu takes new touches after a cancel";
}

TEST_F(MenuTest, CallBackMayReplaceTheScene) {
  // The scene change drops the old tree; this reference keeps the menu, and through it button `a`,
  // alive for the checks below.
  RefPtr<Menu> keep = menu;
  // Replaces the scene from inside the menu's own touch handling, so the menu must still be able
  // to finish the touch afterwards.
  a->setCallback([](Node*) { Director::instance().replaceScene(Scene::create()); });
  tap(354, 500);
  // Gives the requested scene change, which waits for a frame, time to happen.
  frames(2);
  EXPECT_FALSE(keep->isRunning());
  EXPECT_FALSE(a->isSelected());
}

}  // namespace
}  // namespace engine::testing
