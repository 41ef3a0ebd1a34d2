#pragma once

#include "app/scene_class.h"
#include "app/scene_frame.h"
#include "engine/scene/sprite.h"

// Step 3, the stove. For now the frame that every game scene shares, its background and its
// first instruction.
class burgerscene3 : public SceneClass<burgerscene3, GameScene> {
 public:
  bool init() override;

 private:
  engine::Sprite* background = nullptr;
};
