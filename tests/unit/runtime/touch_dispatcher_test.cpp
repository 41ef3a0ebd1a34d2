/*
 * Sends touches through the Director and reads from a shared journal which handlers got them and
 * in what order. Targeted handlers come first, by rising priority and then by registration, and
 * get one call per finger; standard handlers follow with whatever touches are left, as one set. A
 * targeted handler that claims a finger at its start also gets that finger's later phases, and one
 * that swallows it hides it from the handlers after it. Layers register on entering the stage and
 * unregister on leaving it.
 */
#include "engine/runtime/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/unit/scene/probe_layer.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using Journal = ProbeLayer::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TouchDispatchTest : public StageTest {
 protected:
  // A stage with an empty root layer to put handlers in; `root` itself takes no touches.
  void SetUp() override { root = Layer::create(), runLayer(root); }

  // A plain menu with one 100 x 60 button centred at (300, 300).
  Menu* addMenu(std::vector<std::string>* activations) {
    // The same picture serves both states, since these tests only look at activations. The
    // call-back writes through the pointer, so the vector must outlive its use by the menu.
    auto* item = ImageMenuItem::create(picture("btn.png", 100, 60), "btn.png",
                                       [activations](Node*) { activations->push_back("button"); });
    Menu* menu = Menu::create(item);
    menu->setPosition(300, 300);
    root->addChild(menu);
    return menu;
  }

  Layer* root = nullptr;
  Journal journal;
};

TEST_F(TouchDispatchTest, PlainMenuSwallowsTouchesThatGoDownOnItsButton) {
  // Registered before the menu, at priority 0: the menu at -128 still comes first.
  root->addChild(ProbeLayer::targeted("T", &journal));
  root->addChild(ProbeLayer::standard("S", &journal));
  std::vector<std::string> activations;
  addMenu(&activations);

  // The button covers x 250..350 and y 270..330, so this tap is inside it and the one at (600,
  // 900) is outside.
  tap(300, 300);
  EXPECT_THAT(activations, ElementsAre("button"));
  EXPECT_THAT(journal, IsEmpty()) << "a touch down on a button belongs to the menu";

  tap(600, 900);
  EXPECT_THAT(activations, ElementsAre("button"));
  EXPECT_THAT(journal, ElementsAre("T began 0", "S began 0", "T ended 0", "S ended 0"));
}

TEST_F(TouchDispatchTest, TargetedHandlersComeBeforeStandardOnesInRegistrationOrder) {
  // The standard layer registers first, the targeted ones after it; "N" never claims.
  root->addChild(ProbeLayer::standard("S", &journal));
  root->addChild(ProbeLayer::targeted("A", &journal));
  root->addChild(ProbeLayer::targeted("N", &journal, /*claims=*/false));
  root->addChild(ProbeLayer::targeted("B", &journal));

  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Moved, 20, 20);
  touch(TouchPhase::Ended, 20, 20);
  // "N" is asked at the start but gets no move or end, because it did not claim the touch. "A" and
  // "B" claim without swallowing, so each of them and "S" still hears it.
  EXPECT_THAT(journal, ElementsAre("A began 0", "N began 0", "B began 0", "S began 0",  //
                                   "A moved 0", "B moved 0", "S moved 0",               //
                                   "A ended 0", "B ended 0", "S ended 0"));
}

TEST_F(TouchDispatchTest, PriorityOrdersTargetedHandlersBeforeRegistration) {
  // Added in the order 5, -5, 0 but called in the order -5, 0, 5, so priority outweighs
  // registration.
  root->addChild(ProbeLayer::targeted("late", &journal, true, false, 5));
  root->addChild(ProbeLayer::targeted("early", &journal, true, false, -5));
  root->addChild(ProbeLayer::targeted("zero", &journal));
  tap(10, 10);
  EXPECT_THAT(journal, ElementsAre("early began 0", "zero began 0", "late began 0", "early ended 0",
                                   "zero ended 0", "late ended 0"));
}

TEST_F(TouchDispatchTest, SwallowedTouchLeavesTheSetForEveryoneAfter) {
  // Only the first finger goes down on the swallowing handler's claim; two fingers in one event.
  auto* swallower = ProbeLayer::targeted("W", &journal, true, true);
  root->addChild(swallower);
  root->addChild(ProbeLayer::targeted("T", &journal));
  root->addChild(ProbeLayer::standard("S", &journal));
  // The same Touch objects are reused for the next phase, since claims are matched by object; the
  // RefPtrs keep them alive in between.
  RefPtr<Touch> a = autoreleased(new Touch(0, {}, {10, 10}));
  RefPtr<Touch> b = autoreleased(new Touch(1, {}, {20, 20}));
  Director::instance().dispatchTouches(TouchPhase::Began, {a.get(), b.get()});
  // The swallower claims both, so nothing reaches the others.
  EXPECT_THAT(journal, ElementsAre("W began 0", "W began 1"));

  journal.clear();
  // Turning touches off takes the swallower out of the dispatch, together with its claims on both
  // fingers. The fingers then reach "S" in a single call, although it never heard them begin.
  swallower->setTouchEnabled(false);
  Director::instance().dispatchTouches(TouchPhase::Moved, {a.get(), b.get()});
  EXPECT_THAT(journal, ElementsAre("S moved 0,1")) << "T claimed neither touch";
}

TEST_F(TouchDispatchTest, StandardHandlerGetsOnlyTheTouchesNobodySwallowed) {
  std::vector<std::string> activations;
  addMenu(&activations);
  root->addChild(ProbeLayer::standard("S", &journal));
  RefPtr<Touch> on_button = autoreleased(new Touch(0, {}, {300, 300}));
  RefPtr<Touch> elsewhere = autoreleased(new Touch(1, {}, {700, 900}));
  // One event is split by finger: the menu takes finger 0 on its button, and only finger 1 is left
  // for "S".
  Director::instance().dispatchTouches(TouchPhase::Began, {on_button.get(), elsewhere.get()});
  Director::instance().dispatchTouches(TouchPhase::Ended, {on_button.get(), elsewhere.get()});
  EXPECT_THAT(journal, ElementsAre("S began 1", "S ended 1"));
  EXPECT_THAT(activations, ElementsAre("button"));
}

TEST_F(TouchDispatchTest, ParentRegistersBeforeItsChildren) {
  // The child is built (and turned on) first, inside a parent that is not yet on the stage.
  auto* child = ProbeLayer::targeted("child", &journal);
  auto* parent = ProbeLayer::targeted("parent", &journal);
  parent->addChild(child);
  root->addChild(parent);
  // Entering the stage registers the parent first. The order in which the layers were built or
  // enabled does not matter, nor does the fact that the child was attached earlier.
  tap(10, 10);
  EXPECT_THAT(journal,
              ElementsAre("parent began 0", "child began 0", "parent ended 0", "child ended 0"));
}

TEST_F(TouchDispatchTest, HandlerRemovedDuringDispatchGetsNothingMore) {
  auto* remover = ProbeLayer::targeted("R", &journal);
  auto* targeted = ProbeLayer::targeted("T", &journal);
  auto* standard = ProbeLayer::standard("S", &journal);
  for (Layer* l :
       {static_cast<Layer*>(remover), static_cast<Layer*>(targeted), static_cast<Layer*>(standard)})
    root->addChild(l);
  // Taking them off the stage also releases them: only the dispatcher still holds them.
  bool done = false;
  // Guarded to run once: the second tap calls it again, when the two raw pointers may no longer be
  // valid.
  remover->on_began = [&] {
    if (std::exchange(done, true)) return;
    targeted->removeFromParent();
    standard->removeFromParent();
  };
  touch(TouchPhase::Began, 10, 10);
  touch(TouchPhase::Ended, 10, 10);
  frames(1);
  tap(10, 10);
  // Neither removed handler hears even the touch under way when it was removed, though both stood
  // after "R" in the order.
  EXPECT_THAT(journal, ElementsAre("R began 0", "R ended 0", "R began 0", "R ended 0"));
  // Only the remover is still registered, so the other two left no stale entries.
  EXPECT_EQ(Director::instance().touchDispatcher().handlerCount(), 1u);
}

TEST_F(TouchDispatchTest, HandlerAddedDuringDispatchJoinsFromTheNextEvent) {
  auto* adder = ProbeLayer::targeted("A", &journal);
  root->addChild(adder);
  bool done = false;
  adder->on_began = [&] {
    if (std::exchange(done, true)) return;
    root->addChild(ProbeLayer::standard("S", &journal));
    root->addChild(ProbeLayer::targeted("T", &journal));
  };
  // "S" and "T" are added while finger 0 is being dispatched, so they miss it and first hear
  // finger 1.
  touch(TouchPhase::Began, 10, 10, 0);
  touch(TouchPhase::Began, 20, 20, 1);
  touch(TouchPhase::Ended, 20, 20, 1);
  // "T" comes before "S" although it was added after it: the targeted-first rule also holds for
  // handlers that join late.
  EXPECT_THAT(journal, ElementsAre("A began 0",                            //
                                   "A began 1", "T began 1", "S began 1",  //
                                   "A ended 1", "T ended 1", "S ended 1"));
}

TEST_F(TouchDispatchTest, NoDispatchWhileEventsAreOff) {
  root->addChild(ProbeLayer::targeted("T", &journal));
  root->addChild(ProbeLayer::standard("S", &journal));
  auto& dispatcher = Director::instance().touchDispatcher();
  dispatcher.setDispatchEvents(false);
  // Both phases of this tap are dropped, not queued; after switching back on, only the second tap
  // appears.
  tap(10, 10);
  EXPECT_THAT(journal, IsEmpty());
  dispatcher.setDispatchEvents(true);
  tap(10, 10);
  EXPECT_THAT(journal, ElementsAre("T began 0", "S began 0", "T ended 0", "S ended 0"));
}

TEST_F(TouchDispatchTest, LeavingTheStageUnregistersAndReenteringRegistersAgain) {
  // The RefPtr keeps the layer alive while it has no parent, so the same object can enter again.
  RefPtr<ProbeLayer> probe = ProbeLayer::targeted("T", &journal);
  root->addChild(probe.get());
  probe->removeFromParent();
  tap(10, 10);
  EXPECT_THAT(journal, IsEmpty());
  root->addChild(probe.get());
  tap(10, 10);
  // One call per phase shows that re-entering registered it once, with no leftover from the first
  // time.
  EXPECT_THAT(journal, ElementsAre("T began 0", "T ended 0"));
}

}  // namespace
}  // namespace engine::testing
