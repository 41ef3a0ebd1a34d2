#pragma once

#include "app/scene_class.h"
#include "app/scene_frame.h"
#include "engine/scene/sprite.h"

// Step 4, the burger. For now the frame that every game scene shares, its background and its
// first instruction.
class burgerscene4 : public SceneClass<burgerscene4, GameScene> {
 public:
  bool init() override;

 private:
  engine::Sprite* backdrop = nullptr;
};
