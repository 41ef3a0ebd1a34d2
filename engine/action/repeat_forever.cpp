/*
 * Drives one inner action round after round, passing on its start, its stop and the time left over
 * at the end of each round.
 */
#include "engine/action/repeat_forever.h"

#include "engine/core/ref_counted.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
  if (!inner) return nullptr;
  return autoreleased(new RepeatForever(inner));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  // A call-back in the inner step may drop the last outside reference to this action.
  RefPtr<RepeatForever> keep(this);
  inner_->step(dt);
  // Carry the overshoot into the next round so the period stays exact.
  while (getTarget() && inner_->isDone()) {
    // A round of 1 second stepped to 1.2 starts the next one with 0.2.
    const float over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(getTarget());
    // A zero-length inner action is done after every step and would keep this loop going for ever,
    // so it gets one round per frame.
    if (inner_->getDuration() <= 0) break;
    inner_->step(over);
  }
}

}  // namespace engine
