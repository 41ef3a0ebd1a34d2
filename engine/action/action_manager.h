#pragma once

#include <vector>

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/stage_order.h"

namespace engine {

class Node;

// Steps every running action once per frame, target by target in the order in which each
// target's first action was asked for. It retains running actions, not their targets (a
// node removes its actions when it is cleaned up or destroyed). Call-backs may stop or start
// actions while the manager steps, so removal only marks a slot and the lists are compacted
// after the step.
class ActionManager {
 public:
  // Starts `action` on `target` unless `started` (a node that was off any stage started it)
  // and runs it, paused while `target` is off the stage; a no-op when it runs there already.
  void addAction(Action* action, Node* target, bool paused, StageOrder order = nextStageOrder(),
                 bool started = false);
  // Stops the action on whichever target runs it; a no-op when it no longer runs.
  void removeAction(Action* action);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  int numberOfRunningActionsInTarget(const Node* target) const;
  int totalRunningActions() const;

  void update(float dt);

 private:
  struct Entry {
    const Node* target;
    std::vector<RefPtr<Action>> actions;  // null slots are removed actions
    bool paused = false;
    StageOrder order = 0;
  };
  Entry* find(const Node* target);
  const Entry* find(const Node* target) const;
  void compact();

  std::vector<Entry> entries_;  // in order
  StagePass pass_;
  bool stepping_ = false;
};

}  // namespace engine
