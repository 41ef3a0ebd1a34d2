/*
 * Queues actions, one update and keyed timers for a node, stamping them with order numbers when
 * they are asked for. Actions start at once on the target, but nothing here steps them. handTo
 * empties the queue into a stage with those stamps; whatever is still held at destruction is
 * stopped.
 */
#include "engine/scene/waiting_work.h"

#include <algorithm>

#include "engine/scene/node_stage.h"

namespace engine {

WaitingWork::~WaitingWork() { removeAllActions(); }

void WaitingWork::addAction(NodeAction* action, Node* target) {
  for (const RefPtr<NodeAction>& a : actions_)
    if (a.get() == action) return;
  // One stamp serves the whole group: actions asked for at 5 and 7 both go over with 5, ahead of a
  // timer stamped 6.
  if (actions_.empty()) actions_order_ = nextStageOrder();
  actions_.emplace_back(action);
  action->startWithTarget(target);
}

bool WaitingWork::removeAction(NodeAction* action) {
  auto it = std::find_if(actions_.begin(), actions_.end(),
                         [action](const RefPtr<NodeAction>& a) { return a.get() == action; });
  if (it == actions_.end()) return false;
  // Erasing may drop the last reference, so this one keeps the action alive through stop().
  RefPtr<NodeAction> keep = *it;
  actions_.erase(it);
  keep->stop();
  return true;
}

void WaitingWork::removeAllActions() {
  std::vector<RefPtr<NodeAction>> removed;
  removed.swap(actions_);
  for (RefPtr<NodeAction>& a : removed) a->stop();
}

void WaitingWork::scheduleUpdate(std::function<void(float)> fn) {
  // The first update stays until it is unscheduled.
  if (update_) return;
  update_ = std::move(fn);
  update_order_ = nextStageOrder();
}

void WaitingWork::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                           unsigned repeat, float delay) {
  for (Timer& t : timers_) {
    if (t.key == key) {
      // The held callback, repeat, delay and order stay as they were.
      t.interval = interval;
      return;
    }
  }
  timers_.push_back(Timer{key, std::move(fn), interval, delay, repeat, nextStageOrder()});
}

void WaitingWork::unschedule(const std::string& key) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&key](const Timer& t) { return t.key == key; }),
                timers_.end());
}

bool WaitingWork::isScheduled(const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&key](const Timer& t) { return t.key == key; });
}

void WaitingWork::handTo(NodeStage& stage, Node* target) {
  // Everything is moved out first, so calls that come back here cannot disturb these loops.
  std::vector<RefPtr<NodeAction>> actions;
  actions.swap(actions_);
  std::function<void(float)> update;
  update.swap(update_);
  std::vector<Timer> timers;
  timers.swap(timers_);
  for (RefPtr<NodeAction>& a : actions)
    stage.addAction(a.get(), target, false, actions_order_, true);
  if (update) stage.scheduleUpdate(target, std::move(update), false, update_order_);
  for (Timer& t : timers)
    stage.schedule(target, t.key, std::move(t.fn), t.interval, t.repeat, t.delay, false, t.order);
}

}  // namespace engine
