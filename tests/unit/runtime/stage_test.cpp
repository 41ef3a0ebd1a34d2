#include "engine/runtime/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/runtime/view.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1 / 60.f;

// An action that counts its steps and never ends: how often the stage stepped it in a frame.
class CountSteps : public ActionInterval {
 public:
  static CountSteps* create(int* steps) { return autoreleased(new CountSteps(steps)); }
  void update(float) override { ++*steps_; }

 private:
  explicit CountSteps(int* steps) : ActionInterval(1000), steps_(steps) {}
  int* steps_;
};

// A stage of its own, apart from the director's: nodes reach it only by entering it. Each
// test puts a scene on it and steps it by hand.
class StageObjectTest : public StageTest {
 protected:
  ~StageObjectTest() override {
    for (RefPtr<Scene>& s : scenes_) {
      if (s->isRunning()) s->onExit();
      s->cleanup();
    }
    scenes_.clear();
    stage.reset();
  }

  // A new scene, built off any stage; `enter` puts it (and what it holds) on `on`.
  Scene* newScene() {
    scenes_.emplace_back(Scene::create());
    return scenes_.back().get();
  }
  static void enter(Scene* scene, Stage& on) {
    scene->setStage(&on);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
  }
  // Off the stage, with everything it ran there.
  static void leave(Scene* scene) {
    scene->onExit();
    scene->cleanup();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) stage.step(kFrame);
  }
  // A call-back action that writes `name` when it fires.
  CallFunc* note(const std::string& name) {
    return CallFunc::create([this, name] { journal.push_back(name); });
  }

  Stage stage;
  std::vector<std::string> journal;

 private:
  std::vector<RefPtr<Scene>> scenes_;
};

TEST_F(StageObjectTest, WorkAskedForBeforeEnteringWaitsInTheNodeThenRunsOnTheStage) {
  Scene* scene = newScene();
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(MoveTo::create(1, Vec2(60, 0)));
  int updates = 0, ticks = 0;
  n->schedule("tick", [&](float) { ++ticks; });
  scene->schedule("update", [&](float) { ++updates; });

  EXPECT_EQ(n->getStage(), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1);
  EXPECT_TRUE(n->isScheduled("tick"));
  EXPECT_EQ(stage.actionManager().totalRunningActions(), 0) << "the stage has not heard of it";
  EXPECT_EQ(stage.scheduler().timerCount(), 0u);
  step(5);
  EXPECT_EQ(n->getPositionX(), 0);
  EXPECT_EQ(ticks + updates, 0);

  enter(scene, stage);
  EXPECT_EQ(n->getStage(), &stage);
  EXPECT_EQ(stage.actionManager().totalRunningActions(), 1);
  EXPECT_EQ(stage.scheduler().timerCount(), 2u);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1) << "counted once, where it runs now";
  step(30);
  EXPECT_NEAR(n->getPositionX(), 30, 0.01f) << "the move began where the node stood";
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(updates, 30);
}

TEST_F(StageObjectTest, WaitingWorkCanBeStoppedAndRescheduledBeforeItEnters) {
  Scene* scene = newScene();
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  RefPtr<Action> move = a->runAction(MoveTo::create(1, Vec2(60, 0)));
  RefPtr<Action> kept = a->runAction(MoveTo::create(1, Vec2(0, 60)));
  b->stopAction(move.get());  // through another node, itself off the stage
  EXPECT_EQ(move->getTarget(), nullptr);
  EXPECT_EQ(a->getNumberOfRunningActions(), 1);
  std::vector<float> fired;
  a->schedule(
      "k", [&](float dt) { fired.push_back(dt); }, 1.0f);
  a->schedule(
      "k", [&](float) { fired.push_back(-1); }, 0.25f);  // only the interval changes
  a->schedule("gone", [&](float) { fired.push_back(-2); });
  a->unschedule("gone");

  enter(scene, stage);
  step(31);
  EXPECT_EQ(a->getPositionX(), 0) << "the stopped move never ran";
  EXPECT_GT(a->getPositionY(), 0);
  EXPECT_THAT(fired, ElementsAre(0.25f, 0.25f)) << "the first call-back, at the new interval";
}

TEST_F(StageObjectTest, WaitingWorkJoinsTheStageInTheOrderItWasAskedFor) {
  // A child asks first, its parent after; another scene already on the stage asks in
  // between. On entering, the parent enters first, but the stage keeps the order of asking.
  Scene* running = newScene();
  Node* old_node = Node::create();
  running->addChild(old_node);
  enter(running, stage);

  Scene* scene = newScene();
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  child->runAction(note("child action"));
  child->scheduleOnce(
      "t", [this](float) { journal.push_back("child timer"); }, 0);
  old_node->runAction(note("running action"));
  old_node->scheduleOnce(
      "t", [this](float) { journal.push_back("running timer"); }, 0);
  parent->runAction(note("parent action"));
  parent->scheduleOnce(
      "t", [this](float) { journal.push_back("parent timer"); }, 0);

  enter(scene, stage);
  step();
  EXPECT_THAT(journal, ElementsAre("child action", "running action", "parent action", "child timer",
                                   "running timer", "parent timer"));
}

// Two nodes prepared off the stage, `early` before the node on the stage got its work and
// `late` after, both enter from that node's call-back, in the middle of a frame: each of
// their actions and timers takes its turn where it was asked for, so a turn still to come in
// that frame is taken, a turn gone by waits for the next frame, and the host's own turn is
// not taken twice.
struct MidFrameCase {
  const char* name;
  bool from_timer;  // the host adds them from its timer (else from its action)
  std::vector<std::string> first_frame, second_frame;
};

const MidFrameCase kMidFrameCases[] = {
    {"from an action call-back",
     false,
     {"late action", "early timer", "late timer"},
     {"early action"}},
    {"from a timer call-back",
     true,
     {"late timer"},
     {"early action", "late action", "early timer"}},
};

TEST_F(StageObjectTest, NodesEnteringInTheMiddleOfAFrameTakeTheirTurnsWhereTheyAskedForThem) {
  for (const MidFrameCase& c : kMidFrameCases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Scene* scene = newScene();
    auto prepared = [this](const std::string& name) {
      RefPtr<Node> n = Node::create();
      n->runAction(note(name + " action"));
      n->scheduleOnce(
          "t", [this, name](float) { journal.push_back(name + " timer"); }, 0);
      return n;
    };
    RefPtr<Node> early = prepared("early");
    RefPtr<Node> late;
    Node* host = Node::create();
    scene->addChild(host);
    int host_steps = 0, host_ticks = 0;
    auto add = [&] {
      scene->addChild(early.get());
      scene->addChild(late.get());
    };
    host->runAction(CountSteps::create(&host_steps));
    host->runAction(CallFunc::create([&] {
      if (!c.from_timer) add();
    }));
    host->schedule("tick", [&](float) {
      if (++host_ticks == 1 && c.from_timer) add();
    });
    late = prepared("late");

    enter(scene, stage);
    step();
    EXPECT_EQ(journal, c.first_frame);
    EXPECT_EQ(host_steps, 1);
    EXPECT_EQ(host_ticks, 1);
    journal.clear();
    step();
    EXPECT_EQ(journal, c.second_frame);
    EXPECT_EQ(host_steps, 2);
    EXPECT_EQ(host_ticks, 2);
    leave(scene);
  }
}

TEST_F(StageObjectTest, ANodeThatEntersAnotherStageLeavesItsWorkOnTheOldOneBehind) {
  Stage other;
  Scene* first = newScene();
  Node* n = Node::create();
  first->addChild(n);
  enter(first, stage);
  RefPtr<Action> move = n->runAction(MoveTo::create(1, Vec2(60, 0)));
  n->schedule("t", [](float) {});
  RefPtr<Node> keep(n);
  n->removeFromParent(false);  // off the stage, its work kept there, paused
  EXPECT_EQ(n->getStage(), &stage);
  EXPECT_EQ(stage.actionManager().totalRunningActions(), 1);

  Scene* second = newScene();
  second->addChild(n);
  enter(second, other);
  EXPECT_EQ(n->getStage(), &other);
  EXPECT_EQ(stage.actionManager().totalRunningActions(), 0);
  EXPECT_EQ(stage.scheduler().timerCount(), 0u);
  EXPECT_EQ(move->getTarget(), nullptr);
  leave(second);
  EXPECT_EQ(n->getStage(), nullptr) << "cleaned up, it lets go of its stage";
}

TEST_F(StageObjectTest, LayersRegisterWithTheDispatchersOfTheStageTheyEnter) {
  Scene* scene = newScene();
  Layer* layer = Layer::create();
  layer->setTouchEnabled(true);
  layer->setKeypadEnabled(true);
  scene->addChild(layer);
  Director& director = Director::instance();
  const size_t director_handlers = director.touchDispatcher().handlerCount();

  enter(scene, stage);
  EXPECT_EQ(stage.touchDispatcher().handlerCount(), 1u);
  EXPECT_EQ(stage.keypadDispatcher().count(), 1u);
  EXPECT_EQ(director.touchDispatcher().handlerCount(), director_handlers);
  layer->setTouchEnabled(false);
  EXPECT_EQ(stage.touchDispatcher().handlerCount(), 0u);
  scene->onExit();
  EXPECT_EQ(stage.keypadDispatcher().count(), 0u);
}

// What fills the stage takes the stage's design size when it enters; what was given a size
// keeps it. A menu nobody placed stands at the stage's centre.
struct SizeCase {
  const char* name;
  Node* (*make)();
  Size size;    // on a stage of 480 x 320
  Vec2 placed;  // its position there
};

const SizeCase kSizeCases[] = {
    {"a layer", []() -> Node* { return Layer::create(); }, {480, 320}, {0, 0}},
    {"a scene", []() -> Node* { return Scene::create(); }, {480, 320}, {0, 0}},
    {"a colour layer", []() -> Node* { return ColorLayer::create(Color4B{}); }, {480, 320}, {0, 0}},
    {"a colour layer of a given size",
     []() -> Node* { return ColorLayer::create(Color4B{}, 100, 50); },
     {100, 50},
     {0, 0}},
    {"a layer given a size",
     []() -> Node* {
       Layer* l = Layer::create();
       l->setContentSize(Size(200, 100));
       return l;
     },
     {200, 100},
     {0, 0}},
    {"a menu nobody placed",
     []() -> Node* { return Menu::create(std::vector<MenuItem*>{}); },
     {480, 320},
     {240, 160}},
    {"a placed menu",
     []() -> Node* {
       Menu* m = Menu::create(std::vector<MenuItem*>{});
       m->setPosition(10, 20);
       return m;
     },
     {480, 320},
     {10, 20}},
};

TEST_F(StageObjectTest, WhatFillsTheStageTakesItsDesignSizeWhenItEnters) {
  View view;
  view.setDesignResolutionSize(480, 320);
  stage.setView(&view);
  for (const SizeCase& c : kSizeCases) {
    SCOPED_TRACE(c.name);
    Scene* scene = newScene();
    Node* n = c.make();
    scene->addChild(n);
    enter(scene, stage);
    EXPECT_EQ(n->getContentSize(), c.size);
    EXPECT_EQ(n->getPosition(), c.placed);
    leave(scene);
  }
}

}  // namespace
}  // namespace engine::testing
