#pragma once

namespace engine {

class Layer;

// The stage's touch dispatcher as a layer registers with it (see TouchDispatcher for the
// order in which handlers get touches). The dispatcher retains a registered layer.
class TouchHandlers {
 public:
  // One touch at a time, claimed in the began handler; `swallows`: a claimed touch goes to
  // no handler after this one.
  virtual void addTargetedDelegate(Layer* handler, int priority, bool swallows) = 0;
  // All remaining touches of an event at once.
  virtual void addStandardDelegate(Layer* handler, int priority) = 0;
  virtual void removeDelegate(Layer* handler) = 0;

 protected:
  ~TouchHandlers() = default;
};

}  // namespace engine
