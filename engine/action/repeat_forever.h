#pragma once

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"

namespace engine {

// Restarts its inner action whenever it ends; never done.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInner() const { return inner_.get(); }

 private:
  explicit RepeatForever(ActionInterval* inner) : inner_(inner) {}
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
