/*
 * Runs timers on nodes by stepping whole frames and compares the frames on which call-backs ran
 * with the expected times. Timers belong to a node and advance only while it is on the stage, so
 * tests attach a node to `root` or put its scene on the stage before expecting calls. Later tests
 * change timers during a pass, replace the scene, or take a node off the stage and put it back.
 */
#include "engine/runtime/scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SchedulerTest : public StageTest {
 protected:
  void SetUp() override {
    root = Layer::create();
    runLayer(root);
    start = frame();
  }
  // Frames since the stage was set up.
  int now() const { return frame() - start; }

  Layer* root = nullptr;
  int start = 0;
};

// One row of the timing table. `repeat` counts the calls after the first, so 2 means three calls,
// and a non-zero `delay` takes the place of the first interval: interval 0.5 with delay 1.0 fires
// at 1.0, 1.5 and 2.0 s.
struct TimerCase {
  const char* name;
  float interval;
  unsigned repeat;
  float delay;
  int frames;
  std::vector<float> due;  // seconds at which the call-back is expected
};

// At 60 frames a second a time t is reached on frame 60 t, or one later when the sum of
// frame times falls short by a rounding error.
const TimerCase kTimerCases[] = {
    {"once after a delay", 0, 0, 0.5f, 90, {0.5f}},
    {"repeat 2 gives 3 calls", 0.25f, 2, 0, 90, {0.25f, 0.5f, 0.75f}},
    {"interval after a delay", 0.5f, Node::kRepeatForever, 1.0f, 140, {1.0f, 1.5f, 2.0f}},
    {"every frame",
     0,
     Node::kRepeatForever,
     0,
     5,
     {1 / 60.f, 2 / 60.f, 3 / 60.f, 4 / 60.f, 5 / 60.f}},
    {"repeat 1 every frame after a delay", 0, 1, 0.1f, 30, {0.1f, 0.1f + 1 / 60.f}},
};

TEST_F(SchedulerTest, TimersFireOnTimeAndTheRightNumberOfTimes) {
  for (const TimerCase& c : kTimerCases) {
    Node* n = Node::create();
    root->addChild(n);
    std::vector<int> calls;
    n->schedule(
        "t", [&](float) { calls.push_back(now()); }, c.interval, c.repeat, c.delay);
    // Frames keep counting from row to row, so each row measures from its own start.
    const int base = now();
    frames(c.frames);
    // The frame budget stops short of any further call: 140 frames are 2.33 s, and the repeating
    // row would next fire at 2.5 s. An exact count therefore also catches extra calls.
    ASSERT_EQ(calls.size(), c.due.size()) << c.name;
    for (size_t i = 0; i < calls.size(); ++i) {
      const int expected = static_cast<int>(std::lround(c.due[i] * 60));
      EXPECT_GE(calls[i] - base, expected) << c.name << " call " << i;
      EXPECT_LE(calls[i] - base, expected + 1) << c.name << " call " << i;
    }
    // Ends the repeating timers, which would otherwise go on writing to this row's `calls` after
    // it is gone.
    n->removeFromParent();
  }
}

TEST_F(SchedulerTest, ScheduleOnceAndUpdatePassTheFrameTime) {
  Node* n = Node::create();
  root->addChild(n);
  std::vector<float> dts;
  n->scheduleOnce(
      "once", [&](float dt) { dts.push_back(dt); }, 0);
  // Three frames, though one is enough to fire it, show that it does not run again.
  frames(3);
  ASSERT_EQ(dts.size(), 1u);
  EXPECT_FLOAT_EQ(dts[0], 1 / 60.f);
  EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, ReschedulingKeepsTheRunningTimerAndOnlyChangesTheInterval) {
  Node* n = Node::create();
  root->addChild(n);
  std::vector<int> calls;
  auto note = [&](float) { calls.push_back(now()); };
  n->schedule("t", note, 1.0f);
  frames(30);
  // Half a second in: a new timer would first fire at 1.1 s; the running one goes on.
  n->schedule("t", note, 0.6f);
  // The same key updates the existing timer and does not add a second one.
  EXPECT_EQ(Director::instance().scheduler().timerCount(), 1u);
  frames(30);
  ASSERT_EQ(calls.size(), 1u);
  // 30 frames had already run, so 0.6 s is reached at frame 36; a fresh timer would have waited
  // until frame 66.
  EXPECT_GE(calls[0], 36);
  EXPECT_LE(calls[0], 37);
  frames(20);  // the next call 0.6 s after the first
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_GE(calls[1], 72);
  EXPECT_LE(calls[1], 73);
}

TEST_F(SchedulerTest, CallBacksMayUnscheduleThemselvesAndOthersWithinAPass) {
  Node* n = Node::create();
  root->addChild(n);
  int self_calls = 0, victim_calls = 0, late_calls = 0;
  n->schedule("self", [&](float) {
    if (++self_calls == 3) n->unschedule("self");
  });
  // Runs on each frame and so schedules "late" again each time. That neither restarts nor doubles
  // it, since the key is already in use.
  n->schedule("killer", [&](float) {
    n->unschedule("victim");
    n->schedule("late", [&](float) { ++late_calls; });
  });
  n->schedule("victim", [&](float) { ++victim_calls; });
  frames(1);
  EXPECT_EQ(victim_calls, 0) << "unscheduled earlier in the same pass";
  EXPECT_EQ(late_calls, 0) << "scheduled during the pass: from the next frame";
  frames(9);
  EXPECT_EQ(self_calls, 3);
  EXPECT_EQ(victim_calls, 0);
  // Ten frames in all, less the one in which it was first scheduled.
  EXPECT_EQ(late_calls, 9);
}

// Schedules from its initialiser, before it is on the stage.
class EagerLayer : public Layer {
 public:
  // Sets `calls_` before init() creates the timers, so the pointer is in place before one of them
  // can fire.
  static EagerLayer* create(std::vector<std::string>* calls) {
    auto* l = autoreleased(new EagerLayer());
    l->calls_ = calls;
    l->init();
    return l;
  }
  bool init() override {
    Layer::init();
    scheduleUpdate();
    scheduleOnce(
        "once", [this](float) { calls_->push_back("once"); }, 0);
    schedule(
        "tick", [this](float) { calls_->push_back("tick"); }, 0.1f);
    return true;
  }
  void update(float) override { calls_->push_back("update"); }

 private:
  std::vector<std::string>* calls_ = nullptr;
};

TEST_F(SchedulerTest, NothingFiresBeforeTheNodeIsOnTheStage) {
  std::vector<std::string> calls;
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(EagerLayer::create(&calls));
  // 20 frames are 0.33 s, enough for all three timers to have fired had they been running.
  frames(20);
  EXPECT_THAT(calls, IsEmpty());

  Director::instance().replaceScene(scene.get());
  frames(1);
  // The time spent off the stage does not count: "tick" starts from zero here and is not due yet.
  EXPECT_THAT(calls, ElementsAre("update", "once"));
  frames(6);
  // Seven frames on the stage cover one 0.1 s interval, due at frame 6 or 7, but not the second at
  // frame 12.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "tick"), 1);
}

TEST_F(SchedulerTest, NothingFiresAfterTheScenesIsReplaced) {
  std::vector<std::string> calls;
  Scene* scene = Scene::create();
  scene->addChild(EagerLayer::create(&calls));
  Director::instance().replaceScene(scene);
  frames(3);
  ASSERT_FALSE(calls.empty());

  calls.clear();
  Director::instance().replaceScene(Scene::create());
  frames(30);
  EXPECT_THAT(calls, IsEmpty());
  // The old scene's timers are removed, not merely paused.
  EXPECT_EQ(Director::instance().scheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, NodeOffTheStageIsPausedAndResumesWhereItWas) {
  RefPtr<Node> n = Node::create();
  root->addChild(n.get());
  int calls = 0;
  n->schedule(
      "t", [&](float) { ++calls; }, 0.5f);
  frames(20);
  // Without cleanup the timer survives, paused with its 20 frames counted; the RefPtr keeps the
  // node alive meanwhile.
  n->removeFromParent(/*cleanup=*/false);
  frames(60);
  EXPECT_EQ(calls, 0);
  root->addChild(n.get());
  // 20 + 9 = 29 frames, one short of the 30 that make 0.5 s. Two more allow for the rounding
  // error.
  frames(9);
  EXPECT_EQ(calls, 0);
  frames(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::testing
