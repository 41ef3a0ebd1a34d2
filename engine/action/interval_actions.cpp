/*
 * Moves, scales and rotates a node by blending between a start value and the wanted one. Each
 * action reads its start value from the node in startWithTarget, not at creation, so in a sequence
 * it continues from where the earlier actions left the node. update then sets the value from
 * progress alone, so frame steps add up no error.
 */
#include <cmath>

#include "engine/action/move_to.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/core/ref_counted.h"
#include "engine/scene/node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 to) { return autoreleased(new MoveTo(duration, to)); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (Node* n = getTarget()) n->setPosition(from_ + (to_ - from_) * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
  return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_x_ = target->getScaleX();
  from_y_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  // The target is null once the action has been stopped; update then does nothing.
  if (Node* n = getTarget()) {
    n->setScaleX(from_x_ + (to_x_ - from_x_) * t);
    n->setScaleY(from_y_ + (to_y_ - from_y_) * t);
  }
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = std::fmod(target->getRotation(), 360.f);
  // From 350 to 10 the difference is -340, which becomes 20: the node turns on through 360 instead
  // of going back almost a full turn.
  delta_ = std::fmod(to_, 360.f) - from_;
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
  // The short way round, ending on the angle as asked (10, not 370).
  if (Node* n = getTarget()) n->setRotation(t >= 1 ? to_ : from_ + delta_ * t);
}

}  // namespace engine
