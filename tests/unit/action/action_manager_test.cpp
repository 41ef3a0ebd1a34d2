/*
 * Checks what becomes of running actions when they are stopped, started or lose their node, above
 * all from call-backs that fire while the manager is stepping. The tests put nodes under a layer
 * on the stage, start actions, step frames of 1/60 s and compare positions, targets or running
 * counts. A changing position shows that an action still steps; a null target shows that it is
 * over or was stopped. Where a test asks an action for its target after the end, a RefPtr keeps
 * that action alive.
 */
#include "engine/action/action_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

class ActionManagerTest : public StageTest {
 protected:
  // The layer must belong to the running scene, because actions of a node off the stage wait
  // instead of stepping.
  void SetUp() override {
    root = Layer::create();
    runLayer(root);
  }
  // Without a `parent` the node goes under the root layer. The tree holds the reference, so the
  // returned pointer is good only while the node stays attached.
  Node* addNode(Node* parent = nullptr) {
    Node* n = Node::create();
    (parent ? parent : root)->addChild(n);
    return n;
  }
  // A long move to the right: its node's x tells whether it stepped.
  static MoveTo* slowMove() { return MoveTo::create(10, Vec2(600, 0)); }

  Layer* root = nullptr;
};

// What a call-back does when it fires, after a short move on `caller` and before a second
// one: the victim is a long move, on the caller or on `other`, started before or after the
// caller's sequence (so stepped before or after the call-back in the same pass).
struct StopCase {
  const char* name;
  bool victim_on_other_node;
  bool victim_started_first;
  // `self` is the caller's sequence, `victim` the long move.
  std::function<void(Node* caller, Node* other, Action* self, Action* victim)> stop;
  // If false, the victim's x must stay at the value read in the call-back and its target must be
  // null.
  bool victim_goes_on;
  // Tells how far the caller gets: y ends at 100 when the second short move runs, and stays at 50
  // when the sequence is cut at the call-back.
  bool sequence_goes_on;
};

// Shared by the first four cases, which differ only in the victim's node and in whether it started
// first.
void stopVictim(Node* caller, Node*, Action*, Action* victim) { caller->stopAction(victim); }

const StopCase kStopCases[] = {
    {"stops a later action of its own node", false, false, stopVictim, false, true},
    {"stops an earlier action of its own node", false, true, stopVictim, false, true},
    {"stops an action of a node stepped later", true, false, stopVictim, false, true},
    {"stops an action of a node stepped earlier", true, true, stopVictim, false, true},
    {"stops its own sequence", true, false,
     [](Node* c, Node*, Action* self, Action*) { c->stopAction(self); }, true, false},
    {"stops all actions of its node", false, false,
     [](Node* c, Node*, Action*, Action*) { c->stopAllActions(); }, false, false},
    {"stops all actions of the other node", true, false,
     [](Node*, Node* o, Action*, Action*) { o->stopAllActions(); }, false, true},
    {"stops every action there is", true, true,
     [](Node*, Node*, Action*, Action*) {
       Director::instance().actionManager().removeAllActions();
     },
     false, false},
};

TEST_F(ActionManagerTest, CallBacksMayStopActionsWhileTheManagerSteps) {
  for (const StopCase& c : kStopCases) {
    SCOPED_TRACE(c.name);
    Node* other = addNode();
    Node* caller = addNode();
    Node* victim_node = c.victim_on_other_node ? other : caller;
    // Both references outlive the run, so `getTarget` can be asked after the manager has let go of
    // the actions.
    RefPtr<Action> victim = slowMove();
    RefPtr<Action> seq;
    int calls = 0;
    float victim_x_in_callback = -1;
    // The call-back captures `seq` by reference because the sequence does not exist yet while its
    // parts are built; it is assigned long before the call-back fires.
    seq = Sequence::create(MoveTo::create(0.1f, Vec2(0, 50)), CallFunc::create([&] {
                             ++calls;
                             c.stop(caller, other, seq.get(), victim.get());
                             // Read after the stop. A victim that started first has already
                             // stepped in this pass, and that step counts; one that started later
                             // must not step any more.
                             victim_x_in_callback = victim_node->getPositionX();
                           }),
                           MoveTo::create(0.1f, Vec2(0, 100)));
    // The order of these starts decides which action is stepped first, so the victim goes either
    // before or after the sequence.
    if (c.victim_started_first) victim_node->runAction(victim.get());
    caller->runAction(seq.get());
    if (!c.victim_started_first) victim_node->runAction(victim.get());

    // Half a second: enough for the sequence of 0.2 s, while the victim of 10 s, moving about 1
    // unit a frame, is still far from its end.
    frames(30);
    EXPECT_EQ(calls, 1);
    if (c.victim_goes_on) {
      EXPECT_GT(victim_node->getPositionX(), victim_x_in_callback);
      EXPECT_EQ(victim->getTarget(), victim_node);
    } else {
      EXPECT_EQ(victim_node->getPositionX(), victim_x_in_callback)
          << "a stopped action steps no more, not even in the pass that stopped it";
      EXPECT_EQ(victim->getTarget(), nullptr);
    }
    EXPECT_EQ(caller->getPositionY(), c.sequence_goes_on ? 100 : 50);
    EXPECT_EQ(seq->getTarget(), nullptr) << "the sequence is over or stopped";
    // Taking the nodes away also ends a victim that goes on, so it does not run into the next
    // case.
    other->removeFromParent();
    caller->removeFromParent();
  }
}

TEST_F(ActionManagerTest, CallBackMayRemoveItsOwnNodeForGood) {
  // The parent holds the only reference: the node goes away inside its own call-back.
  Node* n = addNode();
  Node* sibling = addNode();
  int calls = 0;
  // Long moves on both sides of the sequence give the node actions stepped before and after the
  // call-back that removes it.
  n->runAction(slowMove());
  n->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(0, 10)), CallFunc::create([&] {
                                  ++calls;
                                  n->removeFromParent();
                                }),
                                MoveTo::create(0.1f, Vec2(0, 20))));
  n->runAction(slowMove());
  sibling->runAction(slowMove());
  frames(30);
  EXPECT_EQ(calls, 1);
  // From here on `n` must not be touched. Only the sibling is left, and the one running action is
  // its move; the three actions of the removed node are gone.
  EXPECT_EQ(root->getChildren().size(), 1u);
  EXPECT_EQ(Director::instance().actionManager().totalRunningActions(), 1);
  // The sibling was started last, so its move has to survive the removal that happens earlier in
  // the same pass.
  EXPECT_GT(sibling->getPositionX(), 0);
}

TEST_F(ActionManagerTest, RepeatForeverStoppedFromItsOwnCallBackEnds) {
  Node* n = addNode();
  int laps = 0;
  // Captured by reference and filled in afterwards, so the call-back can stop the action that
  // contains it.
  RefPtr<Action> forever;
  forever = RepeatForever::create(Sequence::create(MoveTo::create(0.1f, Vec2(10, 0)),
                                                   CallFunc::create([&] {
                                                     if (++laps == 2) n->stopAction(forever.get());
                                                   }),
                                                   MoveTo::create(0.1f, Vec2(0, 0))));
  n->runAction(forever.get());
  // A lap takes 0.2 s, so one second would bring about five call-backs if the stop on the second
  // had no effect.
  frames(60);
  EXPECT_EQ(laps, 2);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
  EXPECT_EQ(forever->getTarget(), nullptr);
  EXPECT_EQ(n->getPositionX(), 10) << "stopped right after the call-back";
}

TEST_F(ActionManagerTest, StoppingThroughAnotherNodeStopsItWhereItRuns) {
  Node* a = addNode();
  Node* b = addNode();
  // A plain pointer is enough here, since it is used once, while the action is still running, and
  // not after the stop.
  Action* move = a->runAction(slowMove());
  frames(10);
  const float x = a->getPositionX();
  EXPECT_GT(x, 0);
  // `b` never ran this action; the stop must find it on `a` all the same.
  b->stopAction(move);
  EXPECT_EQ(a->getNumberOfRunningActions(), 0);
  frames(10);
  EXPECT_EQ(a->getPositionX(), x);
}

TEST_F(ActionManagerTest, StoppingAnActionThatNoLongerRunsDoesNothing) {
  Node* n = addNode();
  RefPtr<Action> finished = n->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
  RefPtr<Action> stopped = n->runAction(slowMove());
  RefPtr<Action> other = n->runAction(RepeatForever::create(MoveTo::create(1, Vec2(0, 9))));
  n->stopAction(stopped.get());
  // Over 0.3 s the move of 0.1 s finishes by itself, while the repeating one cannot end.
  frames(20);
  ASSERT_EQ(n->getNumberOfRunningActions(), 1);

  // Covers an action stopped before, one that finished, and one asked for through a node that
  // never ran it.
  n->stopAction(stopped.get());
  n->stopAction(finished.get());
  root->stopAction(stopped.get());
  EXPECT_EQ(n->getNumberOfRunningActions(), 1) << "the action still running is untouched";

  // Its node gone: the kept action is inert and stopping it is still harmless.
  n->removeFromParent();
  frames(1);
  EXPECT_EQ(other->getTarget(), nullptr);
  root->stopAction(other.get());
  EXPECT_EQ(Director::instance().actionManager().totalRunningActions(), 0);
}

TEST_F(ActionManagerTest, StopAllActionsLeavesTheChildrensActions) {
  Node* parent = addNode();
  Node* child = addNode(parent);
  parent->runAction(slowMove());
  parent->runAction(RepeatForever::create(MoveTo::create(1, Vec2(0, 9))));
  child->runAction(slowMove());
  // Stopped before any frame was stepped, so the parent's x must still be exactly 0 at the end.
  parent->stopAllActions();
  EXPECT_EQ(parent->getNumberOfRunningActions(), 0);
  EXPECT_EQ(child->getNumberOfRunningActions(), 1);
  frames(5);
  EXPECT_GT(child->getPositionX(), 0);
  EXPECT_EQ(parent->getPositionX(), 0);
}

TEST_F(ActionManagerTest, CallBackMayStartActionsOnItsOwnAndNewNodes) {
  Node* n = addNode();
  Node* fresh = nullptr;
  // The call-back is the last part, so the sequence ends in the same pass in which new actions are
  // added to its own node and to a new one.
  n->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(10, 0)), CallFunc::create([&] {
                                  n->runAction(MoveTo::create(0.1f, Vec2(10, 10)));
                                  fresh = addNode();
                                  fresh->runAction(MoveTo::create(0.1f, Vec2(5, 5)));
                                })));
  frames(30);
  // `fresh` stays null if the call-back never fired; the assertion ends the test before it is
  // dereferenced.
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(n->getPosition(), Vec2(10, 10));
  EXPECT_EQ(fresh->getPosition(), Vec2(5, 5));
}

TEST_F(ActionManagerTest, RemovingANodeWithCleanupStopsItsActionsAndThoseOfItsChildren) {
  // The reference keeps the parent, and the child under it, alive between the removal and the
  // second `addChild`.
  RefPtr<Node> parent = addNode();
  Node* child = addNode(parent.get());
  RefPtr<Action> a = parent->runAction(slowMove());
  RefPtr<Action> b = child->runAction(slowMove());
  parent->removeFromParent();
  EXPECT_EQ(a->getTarget(), nullptr);
  EXPECT_EQ(b->getTarget(), nullptr);
  // Back on the stage, the nodes must stand still: removal ended the actions for good and did not
  // just pause them.
  root->addChild(parent.get());
  frames(5);
  EXPECT_EQ(parent->getPositionX(), 0);
  EXPECT_EQ(child->getPositionX(), 0);
}

}  // namespace
}  // namespace engine::testing
