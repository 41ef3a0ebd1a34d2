/*
 * Steps a move-in transition frame by frame and checks what runs when: both scenes during the
 * slide, only the new one after it, with touches off in between. makeScene gives each scene moves,
 * a delayed call-back and a repeating timer that report into a Probe, so a scene that is still
 * stepped shows up in a position or a counter. The last test replaces the transition itself midway
 * and expects both of its scenes to stop.
 */
#include "engine/runtime/transition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "tests/unit/scene/probe_layer.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game's scene classes are layers named after the scene; two stand-ins.
class OldLayer : public ProbeLayer {};
class NewLayer : public ProbeLayer {};

// A scene whose layer (touches on) runs a slow move and counts its timer's calls and the
// call-back at the end of a sequence.
struct Probe {
  RefPtr<Scene> scene;
  RefPtr<Node> mover;
  int ticks = 0;
  int callbacks = 0;
};

class TransitionTest : public StageTest {
 protected:
  // The actions and the timer keep the pointer `p`, so the Probe must outlive all stepping of its
  // scene. The layer is built directly as L because the ProbeLayer factories make plain
  // ProbeLayers, and the scene trace shows the class name. Its journal stays null, so no touch or
  // back key may reach it.
  template <class L>
  static void makeScene(Probe* p) {
    auto* layer = autoreleased(new L());
    layer->init();
    p->scene = Scene::create();
    p->scene->addChild(layer);
    p->mover = Node::create();
    layer->addChild(p->mover.get());
    p->mover->runAction(MoveTo::create(10, Vec2(600, 0)));
    // At 0.75 s the call-back falls after the 0.5 s slide: the old scene is stopped after about 32
    // frames, short of the 45 needed, while the new one gets there later.
    p->mover->runAction(Sequence::create(MoveTo::create(0.75f, Vec2(0, 100)),
                                         CallFunc::create([p] { ++p->callbacks; })));
    p->mover->schedule(
        "tick", [p](float) { ++p->ticks; }, 0.1f);
  }
};

TEST_F(TransitionTest, BothScenesStepWhileTheNewOneSlidesInThenOnlyTheNewOne) {
  Probe old_probe, new_probe;
  makeScene<OldLayer>(&old_probe);
  Director& d = Director::instance();
  d.runWithScene(old_probe.scene.get());
  frames(1);
  makeScene<NewLayer>(&new_probe);
  // Drops what the first scene logged, so the checks below see only the replacement.
  trace_.clear();

  d.replaceScene(
      TransitionMoveIn::create(0.5f, new_probe.scene.get(), TransitionMoveIn::From::Right));
  frames(1);
  EXPECT_THAT(traceOf("scene"), ElementsAre("scene: NewLayer"));
  EXPECT_FALSE(d.touchDispatcher().isDispatchEvents());

  // With the frame above this makes 15 of the slide's 30, hence x = 768 / 2 = 384; the tolerance
  // of 768 / 30 is one frame's travel.
  frames(14);
  // A quarter second in: the new scene is halfway from the right edge; both movers moved.
  EXPECT_NEAR(new_probe.scene->getPositionX(), 384, 768 / 30.f);
  const float old_x = old_probe.mover->getPositionX();
  EXPECT_GT(old_x, 0);
  EXPECT_GT(new_probe.mover->getPositionX(), 0);
  EXPECT_GT(old_probe.ticks, 0);
  EXPECT_TRUE(old_probe.scene->isRunning());

  frames(16);  // past 0.5 s
  EXPECT_EQ(d.getRunningScene(), new_probe.scene.get());
  EXPECT_EQ(new_probe.scene->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(d.touchDispatcher().isDispatchEvents());
  EXPECT_FALSE(old_probe.scene->isRunning());

  // The old scene's timer, moves and late call-back never run again; the new one's do.
  const float old_end = old_probe.mover->getPositionX();
  const int old_ticks = old_probe.ticks;
  const int new_ticks = new_probe.ticks;
  frames(60);
  EXPECT_EQ(old_probe.mover->getPositionX(), old_end);
  EXPECT_EQ(old_probe.ticks, old_ticks);
  EXPECT_EQ(old_probe.callbacks, 0);
  EXPECT_EQ(new_probe.callbacks, 1);
  EXPECT_GT(new_probe.ticks, new_ticks);
  EXPECT_THAT(traceOf("scene"), ElementsAre("scene: NewLayer"));
}

TEST_F(TransitionTest, TouchesAreOffDuringTheSlideAndReachOnlyTheNewSceneAfter) {
  ProbeLayer::Journal journal;
  Scene* old_scene = Scene::create();
  old_scene->addChild(ProbeLayer::standard("old", &journal));
  Director& d = Director::instance();
  d.runWithScene(old_scene);
  frames(1);
  Scene* new_scene = Scene::create();
  new_scene->addChild(ProbeLayer::standard("new", &journal));
  d.replaceScene(TransitionMoveIn::create(0.25f, new_scene, TransitionMoveIn::From::Left));
  frames(1);
  EXPECT_LT(new_scene->getPositionX(), 0) << "from the left edge";
  // The slide takes 15 frames and one has gone by. Each tap comes before its frame, so the last
  // one lands after 14, still inside the slide.
  for (int i = 0; i < 14; ++i) {
    tap(100, 100);
    frames(1);
  }
  EXPECT_THAT(journal, IsEmpty());
  frames(2);
  tap(100, 100);
  EXPECT_THAT(journal, ElementsAre("new began 0", "new ended 0"));
}

TEST_F(TransitionTest, ReplacedWhileSlidingEndsBothScenes) {
  Probe old_probe, new_probe;
  makeScene<OldLayer>(&old_probe);
  Director& d = Director::instance();
  d.runWithScene(old_probe.scene.get());
  frames(1);
  makeScene<NewLayer>(&new_probe);
  d.replaceScene(
      TransitionMoveIn::create(0.5f, new_probe.scene.get(), TransitionMoveIn::From::Right));
  // A third of the way through the slide, so the next replacement hits the transition while it
  // holds both scenes.
  frames(10);
  Scene* third = Scene::create();
  d.replaceScene(third);
  frames(1);
  EXPECT_EQ(d.getRunningScene(), third);
  EXPECT_FALSE(old_probe.scene->isRunning());
  EXPECT_FALSE(new_probe.scene->isRunning());
  EXPECT_TRUE(d.touchDispatcher().isDispatchEvents());
  const int ticks = old_probe.ticks + new_probe.ticks;
  // Long enough for either 0.75 s sequence to have reached its call-back, had it survived.
  frames(60);
  EXPECT_EQ(old_probe.ticks + new_probe.ticks, ticks);
  EXPECT_EQ(old_probe.callbacks + new_probe.callbacks, 0);
  // The third scene is empty, so an action still counted here would be left over from the slide or
  // its scenes.
  EXPECT_EQ(d.actionManager().totalRunningActions(), 0);
}

}  // namespace
}  // namespace engine::testing
