#pragma once

#include "engine/scene/node_action.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager retains an action while it
// runs; a RefPtr elsewhere keeps it alive after it stopped (stopping it again is a no-op).
class Action : public NodeAction {
 public:
  void startWithTarget(Node* target) override;
  // Called once when the action ends or is stopped; the target is forgotten.
  void stop() override;
  // Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  Node* getTarget() const override { return target_; }
  // The node the action was run on (kept after stop, so it can be found again).
  Node* getOriginalTarget() const { return original_target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;

 private:
  Node* target_ = nullptr;
  Node* original_target_ = nullptr;
  int tag_ = -1;
};

// An action with a known length.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration) {}
  float duration_;
};

// An action over a time span: `update(t)` with t from 0 to 1. The first step after the
// start counts its whole frame time, so an action of d seconds ends on the frame where d
// has passed.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override { stepTo(elapsed_ + dt); }
  // Sets the time since the start and applies it (composites drive their children so).
  void stepTo(float elapsed);
  bool isDone() const override { return elapsed_ >= duration_; }
  // Progress 0..1 (applied to the target).
  virtual void update(float t) = 0;
  float getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
  float elapsed_ = 0;
};

// An action that happens at once on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  virtual void fire() = 0;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}

 private:
  bool done_ = false;
};

}  // namespace engine
