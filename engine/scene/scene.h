#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the director runs: a node that fills the stage, whose position is its
// corner.
class Scene : public Node {
 public:
  static Scene* create();
  // The first child that is a layer: the game's scene class (for the trace and the dump).
  Node* mainLayer() const;

 protected:
  Scene();
};

}  // namespace engine
