/*
 * Keeps the target, elapsed time and done flag that running actions share; startWithTarget resets
 * them, so the same action can be run again.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = original_target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::stepTo(float elapsed) {
  elapsed_ = elapsed;
  // A zero length goes straight to 1 instead of dividing by zero. With 2 seconds, 0.5 elapsed
  // gives 0.25 and 3 is held at 1.
  update(duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 1.f);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  // Set before fire, so that a call-back restarting this action is not overwritten afterwards.
  done_ = true;
  fire();
}

}  // namespace engine
