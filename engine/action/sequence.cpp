/*
 * Plays its children in order on one shared clock: the sequence's elapsed time minus the current
 * child's start time is that child's own time. A child is started when it is reached and stopped
 * before the next one begins. The loop goes on within a single update until a child still has time
 * left, the list ends or the sequence is stopped.
 */
#include "engine/action/sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::vector<FiniteTimeAction*> list) {
  std::vector<RefPtr<FiniteTimeAction>> actions;
  float duration = 0;
  for (FiniteTimeAction* a : list) {
    // Skipped before the sum, so a null adds no time.
    if (!a) continue;
    actions.emplace_back(a);
    duration += a->getDuration();
  }
  auto* s = new Sequence(std::move(actions), duration);
  s->autorelease();
  return s;
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  current_started_at_ = 0;
  current_running_ = false;
}

// Counts finished children instead of time, so a call-back at the very end has fired before the
// sequence is done.
bool Sequence::isDone() const { return current_ >= actions_.size(); }

void Sequence::update(float) {
  // Children are driven by absolute elapsed time so that a long frame can finish several.
  // A child's call-back may stop this sequence: keep ourselves alive and stop when told.
  RefPtr<Sequence> keep(this);
  while (current_ < actions_.size()) {
    Node* target = getTarget();
    // A call-back that stopped the sequence is noticed here, before another child starts.
    if (!target) return;
    RefPtr<FiniteTimeAction> child = actions_[current_];
    if (!current_running_) {
      child->startWithTarget(target);
      current_running_ = true;
    }
    // With children of 1 and 2 seconds and 1.5 elapsed, the first is set to its end at 1, then the
    // second starts and is set to 0.5.
    const float local = elapsed_ - current_started_at_;
    const float d = child->getDuration();
    if (auto* interval = dynamic_cast<ActionInterval*>(child.get())) {
      interval->stepTo(std::min(local, d));
    } else {
      child->step(0);
    }
    if (local < d) return;  // still running
    child->stop();
    // Adds the child's length, not the time reached, so the overshoot goes to the next child.
    current_started_at_ += d;
    current_running_ = false;
    ++current_;
  }
}

void Sequence::stop() {
  // Only a child that has been started is stopped; the ones after it never got a target from this
  // run.
  if (current_running_ && current_ < actions_.size()) actions_[current_]->stop();
  current_running_ = false;
  ActionInterval::stop();
}

}  // namespace engine
