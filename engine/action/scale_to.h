#pragma once

#include "engine/action/action.h"

namespace engine {

// Scales the target to a uniform or per-axis scale.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scale_x, float scale_y);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), to_x_(sx), to_y_(sy) {}
  float from_x_ = 1, from_y_ = 1, to_x_, to_y_;
};

}  // namespace engine
