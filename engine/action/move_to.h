#pragma once

#include "engine/action/action.h"
#include "engine/core/geometry.h"

namespace engine {

// Moves the target in a straight line to a position.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 to);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
  Vec2 from_, to_;
};

}  // namespace engine
