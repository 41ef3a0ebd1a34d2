/*
 * Passes what nodes ask for through NodeStage on to the action manager and the scheduler, and
 * steps both. Actions go first, so updates and timers already see what the actions changed in the
 * same step. Pausing or resuming a target reaches both, so its actions and its call-backs stop and
 * go on together.
 */
#include "engine/runtime/stage.h"

#include "engine/core/log.h"
#include "engine/runtime/view.h"

namespace engine {

Size Stage::designSize() const {
  return (view_ ? *view_ : View::instance()).getDesignResolutionSize();
}

void Stage::step(float dt) {
  actions_.update(dt);
  scheduler_.update(dt);
}

void Stage::reset() {
  actions_.removeAllActions();
  scheduler_.unscheduleEverything();
  touches_.removeAllDelegates();
  // A transition switches dispatch off when it enters, so the next run must not inherit that
  // state.
  touches_.setDispatchEvents(true);
  keys_.removeAllDelegates();
}

void Stage::addAction(NodeAction* action, Node* target, bool paused, StageOrder order,
                      bool started) {
  auto* a = dynamic_cast<Action*>(action);
  // Only a non-null action of a foreign type is refused here; a null one goes on to the action
  // manager as null.
  if (action && !a) {
    log("runAction: not an action of this engine");
    return;
  }
  actions_.addAction(a, target, paused, order, started);
}

void Stage::removeAction(NodeAction* action) {
  // An action of a foreign type was never added, so there is nothing to remove.
  if (auto* a = dynamic_cast<Action*>(action)) actions_.removeAction(a);
}

void Stage::removeAllActions(const Node* target) { actions_.removeAllActionsFromTarget(target); }

int Stage::runningActions(const Node* target) const {
  return actions_.numberOfRunningActionsInTarget(target);
}

void Stage::scheduleUpdate(const Node* target, std::function<void(float)> fn, bool paused,
                           StageOrder order) {
  scheduler_.scheduleUpdate(target, std::move(fn), paused, order);
}

void Stage::unscheduleUpdate(const Node* target) { scheduler_.unscheduleUpdate(target); }

void Stage::schedule(const Node* target, const std::string& key, std::function<void(float)> fn,
                     float interval, unsigned repeat, float delay, bool paused, StageOrder order) {
  scheduler_.schedule(target, key, std::move(fn), interval, repeat, delay, paused, order);
}

void Stage::unschedule(const Node* target, const std::string& key) {
  scheduler_.unschedule(target, key);
}

void Stage::unscheduleAll(const Node* target) { scheduler_.unscheduleAll(target); }

bool Stage::isScheduled(const Node* target, const std::string& key) const {
  return scheduler_.isScheduled(target, key);
}

void Stage::pauseTarget(const Node* target) {
  scheduler_.pauseTarget(target);
  actions_.pauseTarget(target);
}

void Stage::resumeTarget(const Node* target) {
  scheduler_.resumeTarget(target);
  actions_.resumeTarget(target);
}

}  // namespace engine
