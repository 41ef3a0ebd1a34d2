/*
 * Drives the shared Director frame by frame through the stage fixture and checks what each frame
 * does to scenes, timers, actions and the view. A scene change is only requested by a call and is
 * carried out by the next frame, so the tests assert both before and after stepping. Update
 * counters, the trace and the frame count serve as evidence. Tests that hand the Director a local
 * object or callback take it back before returning.
 */
#include "engine/runtime/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/move_to.h"
#include "engine/runtime/view.h"
#include "tests/unit/scene/probe_layer.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class DirectorTest : public StageTest {};

// Two empty types, so that the trace line, which carries the class name, tells which layer's scene
// was entered.
class FirstLayer : public ProbeLayer {};
class SecondLayer : public ProbeLayer {};

// A scene of a layer of class L that counts its every-frame timer's calls.
template <class L>
Scene* sceneOf(int* updates) {
  // The timer writes through the caller's pointer, so the counter must outlive every frame in
  // which this layer runs.
  auto* layer = autoreleased(new L());
  layer->init();
  layer->schedule("count", [updates](float) { ++*updates; });
  Scene* s = Scene::create();
  s->addChild(layer);
  return s;
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrame) {
  int first_updates = 0, second_updates = 0;
  Director& d = Director::instance();
  // Held by the test itself, because the scene is still queried after the director has replaced
  // it.
  RefPtr<Scene> first = sceneOf<FirstLayer>(&first_updates);
  d.runWithScene(first.get());
  EXPECT_EQ(d.getRunningScene(), nullptr) << "the first scene starts with the next frame";
  frames(3);
  EXPECT_EQ(first_updates, 3);

  RefPtr<Scene> second = sceneOf<SecondLayer>(&second_updates);
  // Drops the first scene's entries, so the final check sees only what the replacement logged.
  trace_.clear();
  d.replaceScene(second.get());
  EXPECT_EQ(d.getRunningScene(), first.get());
  EXPECT_TRUE(first->isRunning());
  EXPECT_FALSE(second->isRunning());

  frames(1);
  EXPECT_EQ(d.getRunningScene(), second.get());
  EXPECT_FALSE(first->isRunning());
  EXPECT_EQ(first_updates, 3) << "the old scene does not step in the frame that replaces it";
  EXPECT_EQ(second_updates, 1);
  EXPECT_THAT(traceOf("scene"), ElementsAre("scene: SecondLayer"));
}

TEST_F(DirectorTest, StoppedAnimationStepsNothingUntilStarted) {
  Layer* root = Layer::create();
  runLayer(root);
  Node* n = Node::create();
  root->addChild(n);
  n->runAction(MoveTo::create(0.5f, Vec2(300, 0)));
  Director& d = Director::instance();
  frames(10);
  // Taken partway through the move, so a step made while stopped would change it.
  const float x = n->getPositionX();
  const unsigned long count = d.frameCount();

  d.stopAnimation();
  EXPECT_FALSE(d.isAnimating());
  frames(20);
  EXPECT_EQ(n->getPositionX(), x);
  EXPECT_EQ(d.frameCount(), count);

  d.startAnimation();
  // With the 10 frames before the stop, these complete the half-second move; the 20 stopped frames
  // add nothing to it.
  frames(21);
  EXPECT_EQ(n->getPositionX(), 300);
  EXPECT_EQ(d.frameCount(), count + 21);
}

TEST_F(DirectorTest, FramePumpRunsAfterTheTimersEveryFrame) {
  Layer* root = Layer::create();
  runLayer(root);
  std::vector<std::string> order;
  root->schedule("timer", [&](float) { order.push_back("timer"); });
  Director::instance().setFramePump([&] { order.push_back("pump"); });
  frames(2);
  // The pump refers to the local vector, so it must be removed before that goes out of scope.
  Director::instance().setFramePump(nullptr);
  EXPECT_THAT(order, ElementsAre("timer", "pump", "timer", "pump"));
}

struct FrameCase {
  const char* name;
  Size frame;
  Vec2 view;    // pixels, origin top-left
  Vec2 design;  // units, origin bottom-left
};

// Exact fit: each axis stretched on its own (576 x 768 is 0.75 both ways, 1080 x 1920
// is 1.40625 across and 1.875 down).
const FrameCase kFrames[] = {
    {"small: top-left", {576, 768}, {0, 0}, {0, 1024}},
    {"small: bottom-right", {576, 768}, {576, 768}, {768, 0}},
    {"small: inside", {576, 768}, {288, 192}, {384, 768}},
    {"tall: top-left", {1080, 1920}, {0, 0}, {0, 1024}},
    {"tall: centre", {1080, 1920}, {540, 960}, {384, 512}},
    {"tall: inside", {1080, 1920}, {135, 1440}, {96, 256}},
    {"same size", {768, 1024}, {10, 20}, {10, 1004}},
};

// For the tall frame, (135, 1440) gives 135 / 1.40625 = 96 across and 1440 / 1.875 = 768 down,
// which flips to 1024 - 768 = 256 up.
TEST_F(DirectorTest, ViewConvertsFramePixelsToDesignUnitsWithExactFit) {
  View view;
  view.setDesignResolutionSize(768, 1024);
  Director& d = Director::instance();
  d.setOpenGLView(&view);
  for (const FrameCase& c : kFrames) {
    view.setFrameSize(c.frame.width, c.frame.height);
    const Vec2 got = d.convertToGL(c.view);
    EXPECT_NEAR(got.x, c.design.x, 1e-3f) << c.name;
    EXPECT_NEAR(got.y, c.design.y, 1e-3f) << c.name;
    const Vec2 back = view.convertToUI(c.design);
    EXPECT_NEAR(back.x, c.view.x, 1e-3f) << c.name;
    EXPECT_NEAR(back.y, c.view.y, 1e-3f) << c.name;
    EXPECT_EQ(d.getWinSize(), Size(768, 1024)) << c.name << ": the window is the design size";
  }
  // Bad sizes are refused and the last good one kept.
  view.setFrameSize(0, -5);
  // This is the size set by the last table row.
  EXPECT_EQ(view.getFrameSize(), Size(768, 1024));
  // The view is a local, so the director must let go of it before the test returns.
  d.setOpenGLView(nullptr);
}

}  // namespace
}  // namespace engine::testing
