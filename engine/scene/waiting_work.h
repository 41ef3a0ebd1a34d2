#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node_action.h"
#include "engine/scene/stage_order.h"

namespace engine {

class Node;
class NodeStage;

// What a node was asked to run before it entered a stage: its actions (started on it, so
// they begin from the node as it was when it was asked) and its timers, each with the order
// in which it was asked for. They are paused until the node enters; then `handTo` moves them
// to the stage. The node owns it; it retains the actions it holds.
class WaitingWork {
 public:
  ~WaitingWork();

  // --- actions ---
  // Starts `action` on `target` and holds it; a no-op when it is held already.
  void addAction(NodeAction* action, Node* target);
  // Stops and drops `action`; false when it is not held here.
  bool removeAction(NodeAction* action);
  // Stops and drops them all.
  void removeAllActions();
  int actionCount() const { return static_cast<int>(actions_.size()); }

  // --- per-frame update and timers (the meaning of the arguments: Node::schedule) ---
  void scheduleUpdate(std::function<void(float)> fn);
  void unscheduleUpdate() { update_ = nullptr; }
  // Asking again for a key held already only changes its interval.
  void schedule(const std::string& key, std::function<void(float)> fn, float interval,
                unsigned repeat, float delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;

  // Moves everything held to `stage`, running, for `target`; holds nothing afterwards.
  void handTo(NodeStage& stage, Node* target);

 private:
  struct Timer {
    std::string key;
    std::function<void(float)> fn;
    float interval, delay;
    unsigned repeat;
    StageOrder order;
  };

  std::vector<RefPtr<NodeAction>> actions_;
  // The stage lists a target's actions together, where its first one was asked for.
  StageOrder actions_order_ = 0;
  std::function<void(float)> update_;
  StageOrder update_order_ = 0;
  std::vector<Timer> timers_;
};

}  // namespace engine
