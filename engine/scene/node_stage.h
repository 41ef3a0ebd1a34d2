#pragma once

#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/stage_order.h"

namespace engine {

class KeyHandlers;
class Node;
class NodeAction;
class TouchHandlers;

// The design size of a stage that was given none. A node that fills the stage (a layer, a
// scene) has it until it enters a stage and takes that stage's size.
inline constexpr Size kDefaultDesignSize{768, 1024};

// The stage as the nodes on it see it: its design size, the actions and timers it steps every
// frame, and the dispatchers that layers register with. A node gets it when it enters (its
// parent hands down its own; the director hands its stage to the scene it runs) and keeps it
// until it is cleaned up. The runtime's Stage implements it; the scene graph knows no more of
// it than this.
class NodeStage {
 public:
  virtual Size designSize() const = 0;

  // --- actions (the stage retains running actions, not their targets) ---
  // Runs `action` on `target`, paused while `target` is off the stage; a no-op when it runs
  // there already. `started`: the target started it while it held it off any stage.
  virtual void addAction(NodeAction* action, Node* target, bool paused, StageOrder order,
                         bool started) = 0;
  // Stops the action on whichever node of the stage runs it; a no-op when none does.
  virtual void removeAction(NodeAction* action) = 0;
  virtual void removeAllActions(const Node* target) = 0;
  virtual int runningActions(const Node* target) const = 0;

  // --- per-frame updates and timers (what the arguments mean: Node::schedule) ---
  virtual void scheduleUpdate(const Node* target, std::function<void(float)> fn, bool paused,
                              StageOrder order) = 0;
  virtual void unscheduleUpdate(const Node* target) = 0;
  virtual void schedule(const Node* target, const std::string& key, std::function<void(float)> fn,
                        float interval, unsigned repeat, float delay, bool paused,
                        StageOrder order) = 0;
  virtual void unschedule(const Node* target, const std::string& key) = 0;
  virtual void unscheduleAll(const Node* target) = 0;
  virtual bool isScheduled(const Node* target, const std::string& key) const = 0;

  // A target's actions and timers together.
  virtual void pauseTarget(const Node* target) = 0;
  virtual void resumeTarget(const Node* target) = 0;

  virtual TouchHandlers& touchHandlers() = 0;
  virtual KeyHandlers& keyHandlers() = 0;

 protected:
  ~NodeStage() = default;
};

}  // namespace engine
