#pragma once

namespace engine {

class Layer;

// The stage's back-key dispatcher as a layer registers with it; it retains a registered
// layer.
class KeyHandlers {
 public:
  virtual void addDelegate(Layer* layer) = 0;
  virtual void removeDelegate(Layer* layer) = 0;

 protected:
  ~KeyHandlers() = default;
};

}  // namespace engine
