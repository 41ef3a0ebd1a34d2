#pragma once

#include "engine/action/action_manager.h"
#include "engine/runtime/keypad_dispatcher.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/touch_dispatcher.h"
#include "engine/scene/node_stage.h"

namespace engine {

class View;

// What the nodes of the running scene share: the action manager, the scheduler, the touch
// and back-key dispatchers, and the design size (the view's design resolution). The director
// owns one and steps it every frame; nodes reach it only through NodeStage, once they entered
// it, so the scene graph stands below it.
class Stage : public NodeStage {
 public:
  // The design size follows `view`'s design resolution; without a view it is the shared
  // view's.
  void setView(const View* view) { view_ = view; }
  Size designSize() const override;

  ActionManager& actionManager() { return actions_; }
  const ActionManager& actionManager() const { return actions_; }
  Scheduler& scheduler() { return scheduler_; }
  TouchDispatcher& touchDispatcher() { return touches_; }
  KeypadDispatcher& keypadDispatcher() { return keys_; }

  // One frame's steps of what runs on it: the actions, then the per-frame updates and timers.
  void step(float dt);
  // Forgets every action, timer and handler; touch dispatch on again.
  void reset();

  // --- NodeStage ---
  void addAction(NodeAction* action, Node* target, bool paused, StageOrder order,
                 bool started) override;
  void removeAction(NodeAction* action) override;
  void removeAllActions(const Node* target) override;
  int runningActions(const Node* target) const override;
  void scheduleUpdate(const Node* target, std::function<void(float)> fn, bool paused,
                      StageOrder order) override;
  void unscheduleUpdate(const Node* target) override;
  void schedule(const Node* target, const std::string& key, std::function<void(float)> fn,
                float interval, unsigned repeat, float delay, bool paused,
                StageOrder order) override;
  void unschedule(const Node* target, const std::string& key) override;
  void unscheduleAll(const Node* target) override;
  bool isScheduled(const Node* target, const std::string& key) const override;
  void pauseTarget(const Node* target) override;
  void resumeTarget(const Node* target) override;
  TouchHandlers& touchHandlers() override { return touches_; }
  KeyHandlers& keyHandlers() override { return keys_; }

 private:
  const View* view_ = nullptr;
  ActionManager actions_;
  Scheduler scheduler_;
  TouchDispatcher touches_;
  KeypadDispatcher keys_;
};

}  // namespace engine
