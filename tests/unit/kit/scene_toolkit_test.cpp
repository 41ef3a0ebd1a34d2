// The scene toolkit through a probe scene: construction tables, bounces, frame animations and
// the hit and drop tests, with the real pictures.
#include <array>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/ref_ptr.h"
#include "kit/game_scene.h"
#include "kit/hit_tests.h"
#include "kit/scene_class.h"
#include "tests/support/game_fixture.h"
#include "widgets/MenuPanel.h"
#include "widgets/SlidingLayer.h"

namespace {

using engine::Vec2;

// A game scene whose toolkit calls the tests make themselves. Its factors can be set to other
// values than the fixed design resolution gives, so that every scale kind shows.
class ToolkitProbe : public SceneClass<ToolkitProbe, GameScene> {
 public:
  // Builds no rows and none of the shared game frame, so the child counts and orders the tests
  // check come from their own rows alone.
  bool init() override {
    if (!engine::Layer::init()) return false;
    readWindow();
    return true;
  }
  // Set before building: positions, scales and strip sizes are worked out from these factors while
  // the rows are built. The mean factor is half their sum, so 2 and 0.5 give 1.25.
  void setFactors(float x, float y) {
    sx = x;
    sy = y;
  }
  using GameScene::bounce;
  using GameScene::build;
  using SceneFrame::buildItems;
  using SceneFrame::buildNumberedItems;
  using SceneFrame::buildStrip;
  using SceneFrame::cycledFrames;
  using SceneFrame::loopFrames;
  using SceneFrame::preload;
  using SceneFrame::runFrames;
  static void dropUnusedTexturesNow() { dropUnusedTextures(); }
  void pressed() { ++presses; }
  // Buttons given this callback share one counter, so a test that builds several can tell that a
  // press arrived but not which button sent it.
  engine::MenuItem::Callback pressCallback() { return call(&ToolkitProbe::pressed); }

  engine::Sprite* arrowSprite() const { return arrow; }
  // A bounce is given no sprite and moves the scene's inherited arrow, so a test has to set the
  // arrow before its first bounce.
  void setArrow(engine::Sprite* s) { arrow = s; }

  // These pointers stay null until the row that names them is built. The step test relies on that
  // to see how far a table has got.
  engine::Sprite* a = nullptr;
  engine::Sprite* b = nullptr;
  engine::Sprite* c = nullptr;
  engine::Sprite* d = nullptr;
  engine::Sprite* e = nullptr;
  engine::ImageMenuItem* go_item = nullptr;
  engine::Menu* go_menu = nullptr;
  engine::Label* text = nullptr;
  engine::ImageMenuItem* first_item = nullptr;
  // The array's length decides how many numbered buttons are made: three here, which take the
  // numbers 2 to 4 when the first number is 2.
  std::array<engine::ImageMenuItem*, 3> numbered{};
  SlidingLayer* strip = nullptr;
  MenuPanel* panel = nullptr;
  int presses = 0;
  // Raised by the end call-backs the tests hand to runFrames, so a value above 1 would mean that
  // an animation reported its end twice.
  int ended = 0;
};

class SceneToolkitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The change of scene takes effect with the next frame, so one frame has to run before layer()
    // returns the probe. If the cast fails, the fatal assertion keeps the test body from running
    // on a null pointer.
    engine::Director::instance().replaceScene(ToolkitProbe::scene());
    h.frames(1);
    probe = dynamic_cast<ToolkitProbe*>(layer());
    ASSERT_NE(probe, nullptr);
  }
  // Points into the running scene without keeping it alive. A test that replaces the scene has to
  // go on with the new layer and leave this pointer alone.
  ToolkitProbe* probe = nullptr;
};

TEST_F(SceneToolkitTest, ATableBuildsNamedPlacedScaledNodesInItsOrder) {
  // Unequal factors tell the scale kinds apart: x takes 2, y takes 0.5 and the mean is 1.25. With
  // both at 1, a row that used the wrong factor would still pass.
  probe->setFactors(2.0f, 0.5f);
  const Row rows[] = {
      sprite(&probe->a, "a", "Home.png", {100, 200}),
      sprite(&probe->b, "b", "Home.png", {100, 200}, mean(0.5f), kHidden, 3),
      sprite(&probe->c, "c", "Home.png", kPark, mean(1, 0.65f)),
      sprite(&probe->d, "d", "Home.png", {10, 10, true}, fixed(0.3f), kShown, -1),
      button(&probe->go_item, &probe->go_menu, "go", "Home.png", probe->pressCallback(), {50, 60},
             mean()),
      label(&probe->text, "text", "Hello", 40, {400, 100}, 7),
  };
  probe->build(rows);

  // Worked from the factors: {100, 200} lands at {200, 100}, mean(0.5) gives 0.5 * 1.25 = 0.625,
  // and mean(1, 0.65) gives 1.25 by 0.8125. The parked row and the one marked true keep their
  // coordinates, and fixed(0.3) keeps its scale. A button's position goes to its menu and its
  // scale to the item, which stays at the menu's origin.
  const struct {
    engine::Node* node;
    const char* name;
    Vec2 position;
    float scale_x, scale_y;
    bool visible;
    int z;
  } kWant[] = {
      {probe->a, "a", {200, 100}, 2.0f, 0.5f, true, 0},
      {probe->b, "b", {200, 100}, 0.625f, 0.625f, false, 3},
      {probe->c, "c", {20000, 20000}, 1.25f, 0.8125f, true, 0},
      {probe->d, "d", {10, 10}, 0.3f, 0.3f, true, -1},
      {probe->go_menu, "go_menu", {100, 30}, 1, 1, true, 0},
      {probe->go_item, "go_item", {0, 0}, 1.25f, 1.25f, true, 0},
      {probe->text, "text", {800, 50}, 2.0f, 0.5f, true, 7},
  };
  for (const auto& w : kWant) {
    SCOPED_TRACE(w.name);
    ASSERT_NE(w.node, nullptr);
    EXPECT_EQ(w.node->getName(), w.name);
    EXPECT_EQ(w.node->getPosition(), w.position);
    EXPECT_FLOAT_EQ(w.node->getScaleX(), w.scale_x);
    EXPECT_FLOAT_EQ(w.node->getScaleY(), w.scale_y);
    EXPECT_EQ(w.node->isVisible(), w.visible);
    EXPECT_EQ(w.node->getLocalZOrder(), w.z);
  }
  EXPECT_EQ(probe->go_item->getParent(), probe->go_menu);
  EXPECT_EQ(probe->text->getString(), "Hello");
  EXPECT_EQ(probe->a->textureName(), "Home.png");
  // Children in the order of the rows, the button as its menu.
  const auto& kids = probe->getChildren();
  // The list follows the rows and not the z orders: d has z -1 and b has z 3, yet b still comes
  // before d.
  const engine::Node* order[] = {probe->a, probe->b,       probe->c,
                                 probe->d, probe->go_menu, probe->text};
  // Guards the indexing below, which would read past the end of a shorter list.
  ASSERT_GE(kids.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(kids[i], order[i]) << i;
}

TEST_F(SceneToolkitTest, AStepRowRunsInItsPlaceAndABlendedRowKeepsItsBlendFunction) {
  std::vector<std::string> seen;
  const Row rows[] = {
      sprite(&probe->a, "a", "Home.png", {100, 200}),
      step("between",
           [&] {
             // Runs inside build, after a's row and before b's, so it finds the first pointer set
             // and the second still null. The vector is captured by reference and must outlive the
             // build call.
             seen = {probe->a ? "a built" : "no a", probe->b ? "b built" : "no b"};
           }),
      blended(sprite(&probe->b, "b", "bite.png", {100, 200}),
              {engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA}),
  };
  probe->build(rows);
  EXPECT_EQ(seen, (std::vector<std::string>{"a built", "no b"}));
  // Three rows give two children: a step runs its function and adds no node.
  EXPECT_EQ(probe->getChildren().size(), 2u);
  EXPECT_EQ(probe->b->getBlendFunc(),
            (engine::BlendFunc{engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA}));
  // The blend function belongs to the wrapped row alone; its neighbour keeps the normal one.
  EXPECT_EQ(probe->a->getBlendFunc(), engine::blend::NORMAL);
}

// A strip of one named button and three numbered ones, under other factors than 1 so that
// each size and gap shows which factor it takes.
TEST_F(SceneToolkitTest, AStripRowLaysItsButtonsInOneRowInsideTheStrip) {
  // With x at 1 and y at 0.5 the mean is 0.75, so the three possible factors all give different
  // sizes.
  probe->setFactors(1.0f, 0.5f);
  const ItemRow items[] = {
      {&probe->first_item, "first_item", "Home.png", probe->pressCallback(), mean(0.5f)},
  };
  probe->buildItems(items);
  // Names count from 0, while tags, pictures and the argument of the scale function count from the
  // given first number. The item at index 0 is thus numbered0 with tag 2 and burgerbtn2.png, and
  // is the one scaled to 0.5.
  probe->buildNumberedItems(probe->numbered, "numbered", "burgerbtn%d.png", 2,
                            probe->pressCallback(),
                            [](int number) { return number == 2 ? fixed(0.5f) : fixed(1); });
  ASSERT_NE(probe->first_item, nullptr);
  EXPECT_EQ(probe->first_item->getName(), "first_item");
  EXPECT_FLOAT_EQ(probe->first_item->getScaleX(), 0.375f);
  for (int i = 0; i < 3; ++i) {
    const engine::ImageMenuItem* n = probe->numbered[static_cast<size_t>(i)];
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getName(), "numbered" + std::to_string(i));
    EXPECT_EQ(n->getTag(), i + 2);
    EXPECT_EQ(n->getNormalImage()->textureName(), "burgerbtn" + std::to_string(i + 2) + ".png");
    EXPECT_FLOAT_EQ(n->getScaleX(), i == 0 ? 0.5f : 1);
  }

  // The strip takes its buttons as pointers, so they have to be built before this call.
  probe->buildStrip(
      {.strip = &probe->strip,
       .name = "strip",
       .panel = &probe->panel,
       .panel_name = "panel",
       .buttons = {probe->first_item, probe->numbered[0], probe->numbered[1], probe->numbered[2]},
       .sized_by = probe->numbered[1],
       .size = {2000, 1800},
       .view = {0, 1630, 768, 1840},
       .gap = 100,
       .at = {-400, 120},
       .tag = 7,
       .z = 30});
  ASSERT_NE(probe->strip, nullptr);
  ASSERT_NE(probe->panel, nullptr);
  EXPECT_EQ(probe->strip->getParent(), probe);
  EXPECT_EQ(probe->strip->getName(), "strip");
  EXPECT_EQ(probe->strip->getTag(), 7);
  EXPECT_EQ(probe->strip->getLocalZOrder(), 30);
  // Positions, sizes and the view rectangle take x and y factors separately: 120 becomes 60, 1800
  // becomes 900, and 1630 and 1840 become 815 and 920, while the x values stay as given.
  EXPECT_EQ(probe->strip->getPosition(), Vec2(-400, 60));
  EXPECT_EQ(probe->strip->getContentSize(), engine::Size(2000, 900));
  EXPECT_EQ(probe->strip->getViewRect(), engine::Rect(0, 815, 768, 920));
  EXPECT_EQ(probe->panel->getParent(), probe->strip);
  EXPECT_EQ(probe->panel->getName(), "panel");
  const engine::Size button = probe->numbered[1]->getContentSize();
  // The panel is as wide as four buttons of the sized_by picture and takes the y factor for its
  // height. The gaps and the buttons' own scales do not enter into its size.
  EXPECT_EQ(probe->panel->getContentSize(), engine::Size(4 * button.width, button.height * 0.5f));
  // Centred in the strip; the buttons one row about the panel's origin, 50 apart.
  EXPECT_FLOAT_EQ(probe->panel->getPositionX(), 1000);
  float right_edge = 0;
  for (size_t i = 0; i < 4; ++i) {
    const engine::Node* b = probe->panel->getChildren()[i];
    const engine::Rect box = b->getBoundingBox();
    EXPECT_FLOAT_EQ(b->getPositionY(), 0);
    if (i > 0) {
      // The horizontal gap takes the y factor: 100 * 0.5 = 50, where the x factor would leave 100
      // and the mean give 75. It is measured between bounding boxes, so buttons of different
      // scales still stand equally far apart.
      EXPECT_FLOAT_EQ(box.minX() - right_edge, 50) << i;
    }
    right_edge = box.maxX();
  }
  const engine::Rect first = probe->panel->getChildren().front()->getBoundingBox();
  // The row's left and right ends are opposite numbers, which means it is centred on the panel's
  // origin even though its buttons differ in width.
  EXPECT_FLOAT_EQ(first.minX() + right_edge, 0);

  // A tap on a button presses it.
  const engine::Node* n0 = probe->numbered[0];
  // The button sits inside the panel inside the strip, each with its own offset, so its centre has
  // to be converted to screen coordinates before it can be tapped.
  const Vec2 at = n0->convertToWorldSpace(
      Vec2(n0->getContentSize().width / 2, n0->getContentSize().height / 2));
  // Checks that the point is on the screen and above the lower edge of the view, 815. Otherwise a
  // missing press could come from a badly placed tap and not from the button.
  ASSERT_TRUE(at.x > 0 && at.x < 768 && at.y > 815) << at.x << "," << at.y;
  h.tap(at.x, at.y);
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(SceneToolkitTest, AButtonRowCallsItsMemberOnATap) {
  const Row rows[] = {
      button(&probe->go_item, &probe->go_menu, "go", "Home.png", probe->pressCallback(), {300, 300},
             mean()),
  };
  probe->build(rows);
  h.tap(300, 300);
  EXPECT_EQ(probe->presses, 1);
  // A tap well away from the button leaves the count at 1.
  h.tap(600, 600);
  EXPECT_EQ(probe->presses, 1);
}

// A member such as `stove_button` in `stove_menu` keeps its own name in dumps.
TEST_F(SceneToolkitTest, AButtonItemCanBeNamedOtherwiseThanItsMenu) {
  const Row rows[] = {
      itemNamed(button(&probe->go_item, &probe->go_menu, "stove", "Home.png",
                       probe->pressCallback(), {300, 300}, mean()),
                "stove_button"),
  };
  probe->build(rows);
  // The override reaches the item alone: the menu's name is still made from the row's own name,
  // "stove" plus "_menu".
  EXPECT_EQ(probe->go_item->getName(), "stove_button");
  EXPECT_EQ(probe->go_menu->getName(), "stove_menu");
  EXPECT_EQ(probe->go_menu->getChildByName("stove_button"), probe->go_item);
  h.tap(300, 300);
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(SceneToolkitTest, ADisabledButtonRowIgnoresTapsUntilItsMenuIsEnabled) {
  const Row rows[] = {
      disabled(button(&probe->go_item, &probe->go_menu, "go", "Home.png", probe->pressCallback(),
                      {300, 300}, mean())),
  };
  probe->build(rows);
  // The row disables the menu and leaves it visible, so enabling that menu is enough to make the
  // button work.
  EXPECT_FALSE(probe->go_menu->isEnabled());
  EXPECT_TRUE(probe->go_menu->isVisible());
  h.tap(300, 300);
  EXPECT_EQ(probe->presses, 0);
  probe->go_menu->setEnabled(true);
  h.tap(300, 300);
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(SceneToolkitTest, ABounceStopsTheOneItsHolderKeptAndSwingsBetweenItsPoints) {
  engine::Sprite* arrow = nullptr;
  const Row rows[] = {sprite(&arrow, "arrow", "indicationarrow.png", kPark)};
  probe->build(rows);
  probe->setArrow(arrow);

  engine::RefPtr<engine::Action> holder;
  // The arrow jumps to the first argument at once, before any frame runs. It then takes 0.2 s to
  // reach the second point and 0.2 s to the third, and goes on between those two without returning
  // to the start.
  probe->bounce(holder, {100, 100}, {100, 200}, {100, 150});
  engine::Action* first = holder.get();
  EXPECT_EQ(arrow->getPosition(), Vec2(100, 100));
  h.frames(12);  // 0.2 s: at the first point
  EXPECT_NEAR(arrow->getPositionY(), 200, 0.01);
  h.frames(12);  // 0.4 s: at the second
  EXPECT_NEAR(arrow->getPositionY(), 150, 0.01);
  h.frames(12);  // and round again
  EXPECT_NEAR(arrow->getPositionY(), 200, 0.01);

  // The new bounce replaces the old one: one action runs on the arrow.
  probe->bounce(holder, {300, 300}, {300, 310}, {300, 290});
  EXPECT_NE(holder.get(), first);
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 1);
  EXPECT_EQ(arrow->getPosition(), Vec2(300, 300));
  h.frames(12);
  EXPECT_NEAR(arrow->getPositionY(), 310, 0.01);

  // A bounce row does the same as its three points.
  const Bounce row{{200, 200}, {200, 220}, {200, 180}};
  // Reuses the same holder, so the bounce before it is stopped here as well and the count of
  // running actions stays at 1.
  probe->bounce(holder, row);
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 1);
  EXPECT_EQ(arrow->getPosition(), Vec2(200, 200));
  h.frames(12);
  EXPECT_NEAR(arrow->getPositionY(), 220, 0.01);
  h.frames(12);
  EXPECT_NEAR(arrow->getPositionY(), 180, 0.01);

  // A holder left from a scene that is gone stops nothing and breaks nothing.
  engine::Director::instance().replaceScene(ToolkitProbe::scene());
  h.frames(1);
  auto* next = dynamic_cast<ToolkitProbe*>(layer());
  ASSERT_NE(next, nullptr);
  engine::Sprite* other = nullptr;
  const Row again[] = {sprite(&other, "arrow", "indicationarrow.png", kPark)};
  next->build(again);
  next->setArrow(other);
  // The holder still keeps an action from the scene before. Stopping it must do no harm, and the
  // new scene's arrow must still get its own bounce.
  next->bounce(holder, {50, 50}, {50, 60}, {50, 40});
  EXPECT_EQ(other->getNumberOfRunningActions(), 1);
}

TEST_F(SceneToolkitTest, NumberedFramesRunInOrderThenCallBackOnce) {
  engine::Sprite* item = nullptr;
  const Row rows[] = {sprite(&item, "item", "kakdi1.png", {300, 300})};
  probe->build(rows);
  ToolkitProbe* p = probe;
  // Both numbers are included: 2 to 4 is three pictures of 0.25 s, so the call-back is due after
  // 0.75 s. The 16 frames run by the second check make about 0.27 s, just into the second picture.
  probe->runFrames(item, "kakdi%d.png", 2, 4, 0.25f, [p] { ++p->ended; });
  h.frames(1);
  EXPECT_EQ(item->textureName(), "kakdi2.png");
  h.frames(15);  // 0.27 s
  EXPECT_EQ(item->textureName(), "kakdi3.png");
  EXPECT_EQ(probe->ended, 0);
  h.frames(30);  // past 0.75 s
  EXPECT_EQ(item->textureName(), "kakdi4.png");
  EXPECT_EQ(probe->ended, 1);
  // Another second of frames would show a second call-back if the animation repeated. The last
  // picture stays on the sprite when it ends.
  h.frames(60);
  EXPECT_EQ(probe->ended, 1);
  EXPECT_EQ(item->getNumberOfRunningActions(), 0);
}

TEST_F(SceneToolkitTest, EndlessFramesRunUntilTheirRepetitionIsStopped) {
  engine::Sprite* item = nullptr;
  const Row rows[] = {sprite(&item, "item", "kakdi1.png", {300, 300})};
  probe->build(rows);
  engine::RefPtr<engine::Action> animate, repeat;
  // Two holders are filled: one with the frame animation, the other with the repetition around it.
  // To end the loop a scene has to stop the second.
  probe->loopFrames(item, engine::Animation::createNumbered("kakdi%d.png", 1, 2, 0.5f), animate,
                    repeat);
  h.frames(130);  // two rounds and a bit
  EXPECT_EQ(item->getNumberOfRunningActions(), 1);
  // The frame animation runs inside its repetition, which is what the node runs.
  probe->stopAction(animate.get());
  EXPECT_EQ(item->getNumberOfRunningActions(), 1);
  // The stop is asked of the scene although the sprite runs the action, and the sprite's count
  // still falls to 0: it goes by the action, not by the node it is called on.
  probe->stopAction(repeat.get());
  EXPECT_EQ(item->getNumberOfRunningActions(), 0);
  const std::string shown = item->textureName();
  h.frames(60);
  EXPECT_EQ(item->textureName(), shown);
}

// Endless frames that nothing holds: each start adds one more, and only stopping the sprite's
// actions ends them.
TEST_F(SceneToolkitTest, UnheldEndlessFramesRunUntilTheSpritesActionsStop) {
  engine::Sprite* item = nullptr;
  const Row rows[] = {sprite(&item, "item", "kakdi1.png", {300, 300})};
  probe->build(rows);
  probe->loopFrames(item, "kakdi%d.png", 2, 3, 0.5f);
  h.frames(1);
  EXPECT_EQ(item->textureName(), "kakdi2.png");
  // One round is two pictures of 0.5 s. After 32 frames, about 0.53 s, the second picture shows;
  // after 62, about 1.03 s, the first is back.
  h.frames(31);
  EXPECT_EQ(item->textureName(), "kakdi3.png");
  h.frames(30);  // round again
  EXPECT_EQ(item->textureName(), "kakdi2.png");
  probe->loopFrames(item, "kakdi%d.png", 2, 3, 0.5f);
  EXPECT_EQ(item->getNumberOfRunningActions(), 2);
  item->stopAllActions();
  const std::string shown = item->textureName();
  h.frames(60);
  EXPECT_EQ(item->textureName(), shown);
}

TEST_F(SceneToolkitTest, CycledFramesShowTheirPicturesInTurnRoundAfterRound) {
  engine::Sprite* item = nullptr;
  const Row rows[] = {sprite(&item, "item", "kakdi1.png", {300, 300})};
  probe->build(rows);
  // The rounds are written out as one long list, three pictures twice making six, and the delay is
  // for one picture, not for a round. Zero rounds give an empty list.
  engine::Animation* frames =
      ToolkitProbe::cycledFrames({"kakdi2.png", "kakdi3.png", "kakdi4.png"}, 2, 0.5f);
  EXPECT_EQ(frames->files(), (std::vector<std::string>{"kakdi2.png", "kakdi3.png", "kakdi4.png",
                                                       "kakdi2.png", "kakdi3.png", "kakdi4.png"}));
  EXPECT_FLOAT_EQ(frames->delay(), 0.5f);
  EXPECT_TRUE(ToolkitProbe::cycledFrames({"kakdi2.png"}, 0, 0.5f)->files().empty());
  ToolkitProbe* p = probe;
  probe->runFrames(item, frames, [p] { ++p->ended; });
  h.frames(1);
  std::vector<std::string> shown{item->textureName()};
  // With the picture read before the loop this collects six, one for each half second, to compare
  // with the whole list of files.
  for (int i = 0; i < 5; ++i) {
    h.frames(30);  // 0.5 s: the next frame
    shown.push_back(item->textureName());
  }
  EXPECT_EQ(shown, frames->files());
  // Brings the total to 182 frames, about 3.03 s, just past the 6 * 0.5 = 3 s that the list lasts.
  h.frames(31);
  EXPECT_EQ(probe->ended, 1);
}

TEST_F(SceneToolkitTest, PreloadedPicturesGatherOnTheScenesPageAndStayWhileItLives) {
  // An entry is either a numbered pattern with its first and last number, both included, or a
  // single file.
  const LaterPictures later[] = {{"kakdi%d.png", 2, 4}, {"indicationarrow.png"}};
  probe->preload(later);
  h.frames(1);
  // Nothing but the layer holds them: dropping what no sprite shows keeps them.
  probe->dropUnusedTexturesNow();
  auto& cache = engine::TextureCache::instance();
  const engine::Texture* arrow = cache.textureForKey("indicationarrow.png");
  ASSERT_NE(arrow, nullptr);
  // Without this check the comparison below would also pass if none of the pictures had a page,
  // since null equals null.
  ASSERT_NE(arrow->atlasPage(), nullptr);
  for (const char* file : {"kakdi2.png", "kakdi3.png", "kakdi4.png"}) {
    SCOPED_TRACE(file);
    const engine::Texture* t = cache.textureForKey(file);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->atlasPage(), arrow->atlasPage());
  }
}

TEST_F(SceneToolkitTest, HitsAndDropsCountEdges) {
  // pimpls.png is 60 x 60: centred at (100, 100) its box runs from 70 to 130.
  const Row rows[] = {
      sprite(&probe->a, "a", "pimpls.png", {100, 100}, fixed(1)),
      sprite(&probe->b, "b", "pimpls.png", {160, 100}, fixed(1)),  // touches a's right edge
      sprite(&probe->c, "c", "pimpls.png", {161, 100}, fixed(1)),  // one unit apart
      sprite(&probe->d, "d", "pimpls.png", kPark, fixed(1)),
  };
  probe->build(rows);

  // At scale 1 the boxes run from 70 to 130 for a, 130 to 190 for b and 131 to 191 for c. The
  // result is the index of the first sprite in the list whose box holds the point, or -1, so {130,
  // 130}, a corner of both a and b, gives 0.
  const struct {
    Vec2 p;
    int first;
  } kHits[] = {
      {{100, 100}, 0},     {{130, 130}, 0},  // a corner of a's box
      {{131, 100}, 1},                       // past a, inside b
      {{135, 100}, 1},                       // in b and c: b comes first
      {{190.5f, 100}, 2},  {{70, 69}, -1},   // only c; below a
      {{20000, 20000}, 3},                   // the park holds what waits there
  };
  for (const auto& k : kHits) {
    EXPECT_EQ(firstHit(k.p, {probe->a, probe->b, probe->c, probe->d}), k.first)
        << k.p.x << "," << k.p.y;
  }
  EXPECT_EQ(firstHit({135, 100}, {probe->c, probe->b}), 0);  // the order given decides
  // A scene's table of entries, each naming its sprite: the entries' order decides.
  struct Entry {
    // A pointer to a member lets a constant table name a sprite before any scene has built it; the
    // function passed to firstHit looks it up in the scene at the time of the call.
    engine::Sprite* ToolkitProbe::*sprite;
  };
  const Entry table[] = {{&ToolkitProbe::d}, {&ToolkitProbe::c}, {&ToolkitProbe::b}};
  const auto sprite_of = [this](const Entry& e) { return probe->*e.sprite; };
  // The point lies in both c and b, and c's entry comes first, at index 1 of the table.
  EXPECT_EQ(firstHit({135, 100}, table, sprite_of), 1);
  EXPECT_EQ(firstHit({20000, 20000}, table, sprite_of), 0);
  // The point is in a alone, which the table does not list, so nothing is hit.
  EXPECT_EQ(firstHit({100, 100}, table, sprite_of), -1);
  EXPECT_TRUE(hits(probe->a, {70, 70}));

  EXPECT_TRUE(overlaps(probe->a, probe->b));   // edges touch
  EXPECT_FALSE(overlaps(probe->a, probe->c));  // a unit apart
  EXPECT_TRUE(overlaps(probe->b, probe->c));
  EXPECT_FALSE(overlaps(probe->a, probe->d));
}

}  // namespace
