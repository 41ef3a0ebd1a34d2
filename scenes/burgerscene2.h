#pragma once

#include "app/scene_factory.h"
#include "app/scene_frame.h"

// Step 2, the mixing bowl. For now only the frame that every game scene shares: the home and
// sound buttons, the first instruction and the screen report.
class burgerscene2 : public GameScene {
 public:
  // Autoreleased; null when the layer cannot be initialised.
  static burgerscene2* create() { return SceneFactory<burgerscene2>::create(); }
  // A new scene holding a new bowl (an empty scene when the layer cannot be built).
  static engine::Scene* scene() { return SceneFactory<burgerscene2>::scene(); }

  bool init() override;
};
