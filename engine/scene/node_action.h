#pragma once

#include "engine/core/ref_counted.h"

namespace engine {

class Node;

// What a node knows of an action, since actions are built on top of the scene graph: it is
// counted, it starts on the node it runs on and it can be stopped. Every action derives from
// it. A node that is not on a stage yet starts what it is given and holds it until it enters.
class NodeAction : public RefCounted {
 public:
  virtual void startWithTarget(Node* target) = 0;
  // Called once when the action ends or is stopped; the target is forgotten.
  virtual void stop() = 0;
  // The node it runs on; null when it is not running.
  virtual Node* getTarget() const = 0;

 protected:
  NodeAction() = default;
};

}  // namespace engine
