/*
 * Checks which layers hear the back key when the director dispatches it, through scene changes, a
 * slide and edits to the tree made by a handler. Layers append to one shared journal, so a single
 * list shows who heard the key and in what order. A replaced scene gives way only when a frame is
 * stepped, so the tests step frames between dispatches.
 */
#include "engine/runtime/keypad_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/transition.h"
#include "tests/unit/scene/probe_layer.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeypadTest : public StageTest {
 protected:
  ProbeLayer* keyed(const std::string& name) {
    ProbeLayer* l = ProbeLayer::plain(name, &journal);
    l->setKeypadEnabled(true);
    return l;
  }
  ProbeLayer::Journal journal;
};

TEST_F(KeypadTest, BackKeyReachesOnlyLayersOnTheStageThatEnabledIt) {
  Layer* root = Layer::create();
  runLayer(root);
  root->addChild(keyed("on"));
  root->addChild(ProbeLayer::plain("off", &journal));
  ProbeLayer* late = ProbeLayer::plain("late", &journal);
  root->addChild(late);
  late->setKeypadEnabled(true);  // turned on while on the stage
  ProbeLayer* left = keyed("left");
  root->addChild(left);
  left->removeFromParent();
  // The RefPtr keeps this parentless layer alive, so its silence comes from being off the stage,
  // not from being destroyed.
  RefPtr<ProbeLayer> never = keyed("never on the stage");
  ProbeLayer* switched = keyed("switched off");
  root->addChild(switched);
  switched->setKeypadEnabled(false);

  Director::instance().dispatchBackKey();
  EXPECT_THAT(journal, ElementsAre("on back", "late back"));
}

TEST_F(KeypadTest, OldSceneNoLongerHearsTheBackKey) {
  Layer* root = Layer::create();
  runLayer(root);
  root->addChild(keyed("old"));
  Scene* next = Scene::create();
  next->addChild(keyed("new"));
  Director::instance().replaceScene(next);
  Director::instance().dispatchBackKey();  // before the frame: still the old scene
  frames(1);
  Director::instance().dispatchBackKey();
  EXPECT_THAT(journal, ElementsAre("old back", "new back"));
}

// While a scene slides in over the old one, both are on the stage; the key goes to the scene
// coming in (the one the player is heading to), never to both.
TEST_F(KeypadTest, DuringAMoveInOnlyTheIncomingSceneHearsTheBackKey) {
  Layer* root = Layer::create();
  runLayer(root);
  root->addChild(keyed("old"));
  Scene* next = Scene::create();
  Layer* incoming = Layer::create();
  next->addChild(incoming);
  incoming->addChild(keyed("new"));
  Director::instance().replaceScene(
      TransitionMoveIn::create(1.0f, next, TransitionMoveIn::From::Left));
  // Thirty frames are about half of the one-second slide, so the transition is still the running
  // scene; the 40 further on carry it past the end.
  frames(30);
  ASSERT_NE(dynamic_cast<TransitionMoveIn*>(Director::instance().getRunningScene()), nullptr);
  Director::instance().dispatchBackKey();
  EXPECT_THAT(journal, ElementsAre("new back"));
  frames(40);
  ASSERT_EQ(Director::instance().getRunningScene(), next);
  Director::instance().dispatchBackKey();
  EXPECT_THAT(journal, ElementsAre("new back", "new back"));
}

TEST_F(KeypadTest, LayerRemovedByAnotherDuringTheDispatchIsSkipped) {
  Layer* root = Layer::create();
  runLayer(root);
  ProbeLayer* first = keyed("first");
  ProbeLayer* second = keyed("second");
  root->addChild(first);
  root->addChild(second);
  bool done = false;
  first->on_back = [&] {
    // The exchange yields false once, so the edits happen in the first dispatch only. Without it
    // the second would use `second` after root let go of it, and add another layer.
    if (std::exchange(done, true)) return;
    second->removeFromParent();
    root->addChild(keyed("added"));
  };
  Director::instance().dispatchBackKey();
  // The added layer is on the stage by now but does not hear the key that was being dispatched
  // when it arrived; it hears the next one.
  EXPECT_THAT(journal, ElementsAre("first back"));
  journal.clear();
  Director::instance().dispatchBackKey();
  EXPECT_THAT(journal, ElementsAre("first back", "added back"));
}

}  // namespace
}  // namespace engine::testing
