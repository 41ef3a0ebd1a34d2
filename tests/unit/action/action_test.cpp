/*
 * Checks the timing and the results of the actions themselves: moves, scalings, rotations,
 * sequences, endless repeats and picture animations. Most tests start an action on a node of the
 * running scene, step a known number of frames and compare the node's state or the frame in which
 * a call-back fired. The stage steps 60 frames a second, so 0.5 s is 30 frames, and an end is
 * accepted in that frame or the next. Positions and scales must still land on their targets,
 * however the frames fall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/animate.h"
#include "engine/action/call_func.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/sprite.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

class ActionTest : public StageTest {
 protected:
  void SetUp() override {
    root = Layer::create();
    runLayer(root);
  }
  Node* addNode() {
    Node* n = Node::create();
    root->addChild(n);
    return n;
  }
  // Frames until `n` has no running action (at most `limit`).
  int framesUntilIdle(Node* n, int limit = 600) {
    int count = 0;
    // The limit keeps an action that never ends from hanging the test; the count returned is then
    // `limit` itself.
    while (n->getNumberOfRunningActions() > 0 && count < limit) {
      frames(1);
      ++count;
    }
    return count;
  }

  Layer* root = nullptr;
};

struct TweenCase {
  const char* name;
  std::function<void(Node*)> prepare;
  std::function<ActionInterval*()> make;
  std::function<float(const Node*)> read;
  // What `read` should give after half the duration and once the action is over.
  float half, end;
  float span;  // the whole change of `read`, for a one-frame tolerance
};

// The per-axis case folds both scales into one number, x * 10 + y: from (2, 2) to (1, 4) it goes
// from 22 through 15 + 3 = 18 to 14, a span of 8. The case across 0 reads the angle modulo 360, so
// 370 and 10 count as the same end.
const TweenCase kTweens[] = {
    {"MoveTo", [](Node* n) { n->setPosition(100, 50); },
     [] { return MoveTo::create(0.5f, Vec2(400, 50)); },
     [](const Node* n) { return n->getPositionX(); }, 250, 400, 300},
    {"ScaleTo uniform", [](Node*) {}, [] { return ScaleTo::create(0.5f, 3); },
     [](const Node* n) { return n->getScaleY(); }, 2, 3, 2},
    {"ScaleTo per axis", [](Node* n) { n->setScale(2); },
     [] { return ScaleTo::create(0.5f, 1, 4); },
     [](const Node* n) { return n->getScaleX() * 10 + n->getScaleY(); }, 15 + 3, 10 + 4, 8},
    {"RotateTo", [](Node* n) { n->setRotation(30); }, [] { return RotateTo::create(0.5f, 90); },
     [](const Node* n) { return n->getRotation(); }, 60, 90, 60},
    // The short way round: from 350 through 360 to 10.
    {"RotateTo across 0", [](Node* n) { n->setRotation(350); },
     [] { return RotateTo::create(0.5f, 10); },
     [](const Node* n) { return std::fmod(n->getRotation() + 360, 360.f); }, 0, 10, 20},
};

TEST_F(ActionTest, TimedActionsHoldTheirDurationToWithinAFrame) {
  for (const TweenCase& c : kTweens) {
    Node* n = addNode();
    c.prepare(n);
    n->runAction(c.make());
    frames(15);  // 0.25 s
    // One frame's worth of change either side of the exact halfway value.
    const float per_frame = c.span / 30;
    const float half = c.read(n);
    // For MoveTo the span of 300 over 30 frames allows 10 units either side of 250.
    EXPECT_NEAR(std::fmod(half + 360, 360.f), std::fmod(c.half + 360, 360.f), per_frame + 1e-3f)
        << c.name;
    // Added to the 15 frames already stepped, this gives the whole duration, which must be 30 or
    // 31 frames.
    const int rest = framesUntilIdle(n);
    EXPECT_GE(15 + rest, 30) << c.name;
    EXPECT_LE(15 + rest, 31) << c.name;
    EXPECT_NEAR(c.read(n), c.end, 1e-4f) << c.name << " ends exactly on the target";
    n->removeFromParent();
  }
}

TEST_F(ActionTest, SequenceCallsBackOnceAtTheEnd) {
  Node* n = addNode();
  std::vector<Vec2> calls;
  n->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(300, 0)),
                                CallFunc::create([&] { calls.push_back(n->getPosition()); })));
  // One frame short of the 0.5 s, so the call must not have come yet; the two frames after it
  // reach the allowed 31.
  frames(29);
  EXPECT_TRUE(calls.empty());
  frames(2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], Vec2(300, 0)) << "called when the move has ended";
  // Another second shows that a finished sequence does not fire again.
  frames(60);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequenceOfMovesThenCallFuncFiresOnTimeForEachStep) {
  Node* n = addNode();
  std::vector<int> calls;
  // Call-backs note their frame relative to this one, since the stage's frame count need not start
  // at 0.
  const int base = frame();
  n->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(100, 0)),
                                CallFunc::create([&] { calls.push_back(frame() - base); }),
                                MoveTo::create(0.25f, Vec2(100, 100)),
                                CallFunc::create([&] { calls.push_back(frame() - base); })));
  frames(40);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_GE(calls[0], 15);
  EXPECT_LE(calls[0], 16);
  // The second step is timed from the start of the sequence, not from the first call-back, so a
  // frame lost between the steps cannot pass unnoticed on top of another one.
  EXPECT_GE(calls[1], 30);
  EXPECT_LE(calls[1], 31);
  EXPECT_EQ(n->getPosition(), Vec2(100, 100));
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriod) {
  Node* n = addNode();
  std::vector<int> laps;
  const int base = frame();
  n->runAction(RepeatForever::create(
      Sequence::create(MoveTo::create(0.25f, Vec2(100, 0)), MoveTo::create(0.25f, Vec2(0, 0)),
                       CallFunc::create([&] { laps.push_back(frame() - base); }))));
  // Twenty laps of 30 frames and 10 more, which leaves the node 10 of 15 frames into its way out,
  // near x = 66.7.
  frames(20 * 30 + 10);
  ASSERT_EQ(laps.size(), 20u);
  for (size_t k = 0; k < laps.size(); ++k) {
    // Measured from the start, so errors would add up: with one frame lost per lap, the second lap
    // would end at 62, beyond the allowed 61.
    const int expected = 30 * static_cast<int>(k + 1);
    EXPECT_GE(laps[k], expected) << "lap " << k;
    EXPECT_LE(laps[k], expected + 1) << "lap " << k << " drifted";
  }
  // Mid-lap the node is on its way out again.
  EXPECT_NEAR(n->getPositionX(), 100 * 10 / 15.f, 100 / 15.f + 1e-3f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, ActionsOfANodeOffTheStageWaitUntilItEnters) {
  // No parent holds this node yet, so the test keeps its own reference.
  RefPtr<Node> n = Node::create();
  n->runAction(MoveTo::create(0.5f, Vec2(300, 0)));
  // More than the 30 frames the move needs, yet it must neither step nor be dropped.
  frames(40);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  EXPECT_EQ(n->getNumberOfRunningActions(), 1);
  root->addChild(n.get());
  const int took = framesUntilIdle(n.get());
  // The full duration is still ahead after entering; time spent off the stage does not count.
  EXPECT_GE(took, 30);
  EXPECT_LE(took, 31);
  EXPECT_EQ(n->getPosition(), Vec2(300, 0));
}

TEST_F(ActionTest, AnimateShowsEachFrameAtItsOwnSizeAndKeepsTheLast) {
  Sprite* s = Sprite::create(picture("egg0.png", 8, 8));
  root->addChild(s);
  // Each picture has its own size, so a sprite that changed its picture but kept the old size
  // would be caught.
  const std::vector<std::string> files = {picture("egg1.png", 10, 12), picture("egg2.png", 20, 24),
                                          picture("egg3.png", 30, 36)};
  // At 0.1 s a picture lasts 6 frames: the first up to about frame 6, the second up to 12, the
  // third up to 18. The checks at 5, 8 and 14 keep clear of the changes.
  s->runAction(Animate::create(Animation::create(files, 0.1f)));
  const struct {
    int frames;  // stepped so far
    const char* shown;
    Size size;
  } kSteps[] = {{1, "egg1.png", {10, 12}},
                {5, "egg1.png", {10, 12}},
                {8, "egg2.png", {20, 24}},
                {14, "egg3.png", {30, 36}},
                {60, "egg3.png", {30, 36}}};
  int stepped = 0;
  for (const auto& step : kSteps) {
    // The table counts frames from the start, so only the difference is stepped: from 1 to 5 is 4
    // more.
    frames(step.frames - stepped);
    stepped = step.frames;
    EXPECT_EQ(s->textureName(), step.shown) << "after " << step.frames << " frames";
    EXPECT_EQ(s->getContentSize(), step.size) << "after " << step.frames << " frames";
  }
  EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, NumberedAnimationNamesItsFramesInRisingOrder) {
  const struct {
    const char* pattern;
    int first, last;
    std::vector<std::string> files;
  } kCases[] = {
      {"egg%d.png", 1, 3, {"egg1.png", "egg2.png", "egg3.png"}},
      {"salt shaker%d_b.png",
       9,
       11,
       {"salt shaker9_b.png", "salt shaker10_b.png", "salt shaker11_b.png"}},
      {"one%d.png", 4, 4, {"one4.png"}},
      {"none%d.png", 5, 4, {}},
      {"plain.png", 1, 3, {}},
  };
  for (const auto& c : kCases) {
    Animation* a = Animation::createNumbered(c.pattern, c.first, c.last, 0.25f);
    EXPECT_EQ(a->files(), c.files) << c.pattern;
    // The duration follows from the number of files: three at 0.25 s make 0.75 s, and none make 0.
    EXPECT_FLOAT_EQ(Animate::create(a)->getDuration(), 0.25f * static_cast<float>(c.files.size()))
        << c.pattern;
  }
}

}  // namespace
}  // namespace engine::testing
