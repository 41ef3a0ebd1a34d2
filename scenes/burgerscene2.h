#pragma once

#include "app/scene_class.h"
#include "app/scene_frame.h"

// Step 2, the mixing bowl. For now only the frame that every game scene shares: the home and
// sound buttons, the first instruction and the screen report.
class burgerscene2 : public SceneClass<burgerscene2, GameScene> {
 public:
  bool init() override;
};
