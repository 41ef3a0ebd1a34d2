#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

ActionManager::Entry* ActionManager::find(const Node* target) {
  for (Entry& e : entries_)
    if (e.target == target) return &e;
  return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
  for (const Entry& e : entries_)
    if (e.target == target) return &e;
  return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused, StageOrder order,
                              bool started) {
  if (!action || !target) return;
  Entry* e = find(target);
  if (!e) e = &entries_[pass_.insert(entries_, Entry{target, {}, paused, order})];
  for (const RefPtr<Action>& a : e->actions)
    if (a.get() == action) return;  // already running here
  e->actions.emplace_back(action);
  if (!started) action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (Entry& e : entries_) {
    for (RefPtr<Action>& slot : e.actions) {
      if (slot.get() != action) continue;
      // The slot may hold the last reference, so this copy keeps the action alive through stop().
      RefPtr<Action> keep = slot;
      slot.reset();
      keep->stop();
      if (!stepping_) compact();
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<RefPtr<Action>> removed;
  for (RefPtr<Action>& slot : e->actions) {
    if (slot) removed.push_back(slot);
    slot.reset();
  }
  // Clearing the target also hides the entry from find and update, so an action added to the same
  // node later in this step gets a new entry. The stops come last, from the copies, when `e` is no
  // longer needed.
  e->target = nullptr;  // the node may be going away
  for (RefPtr<Action>& a : removed) a->stop();
  if (!stepping_) compact();
}

void ActionManager::removeAllActions() {
  // Entries stay in place while the manager steps (a call-back may get here): gather the
  // targets first, then stop each one's actions.
  std::vector<const Node*> targets;
  for (const Entry& e : entries_)
    if (e.target) targets.push_back(e.target);
  for (const Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::pauseTarget(const Node* target) {
  // A target without an entry has nowhere to keep the flag, so pausing it before its first action
  // has no effect; addAction's `paused` covers that case.
  if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Entry* e = find(target);
  if (!e) return 0;
  // Slots emptied during a step are still in the list, so its size would count too many.
  return static_cast<int>(
      std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return bool(a); }));
}

int ActionManager::totalRunningActions() const {
  int n = 0;
  for (const Entry& e : entries_)
    if (e.target) n += numberOfRunningActionsInTarget(e.target);
  return n;
}

void ActionManager::update(float dt) {
  stepping_ = true;
  // Targets asked for during the step wait for the next frame (see StagePass).
  for (pass_.begin(); pass_.more(entries_); pass_.next()) {
    if (!entries_[pass_.at()].target || entries_[pass_.at()].paused) continue;
    // Index-based: call-backs may append to this very list, or insert entries before it.
    for (size_t j = 0; j < entries_[pass_.at()].actions.size(); ++j) {
      RefPtr<Action> action = entries_[pass_.at()].actions[j];
      if (!action) continue;
      action->step(dt);
      // The step may have removed it (or its whole target); look again.
      Entry& e = entries_[pass_.at()];
      if (j >= e.actions.size() || e.actions[j] != action) continue;
      if (action->isDone()) {
        e.actions[j].reset();
        action->stop();
      }
    }
  }
  pass_.end();
  stepping_ = false;
  compact();
}

// Null slots go first, because the second pass drops entries whose list has become empty. A
// dropped entry takes its pause flag with it. This moves entries and slots, so it must not run
// inside update's loop.
void ActionManager::compact() {
  for (Entry& e : entries_)
    e.actions.erase(std::remove_if(e.actions.begin(), e.actions.end(),
                                   [](const RefPtr<Action>& a) { return !a; }),
                    e.actions.end());
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return !e.target || e.actions.empty(); }),
                 entries_.end());
}

}  // namespace engine
