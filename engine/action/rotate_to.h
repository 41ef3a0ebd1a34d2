#pragma once

#include "engine/action/action.h"

namespace engine {

// Rotates the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
  float from_ = 0, delta_ = 0, to_;
};

}  // namespace engine
