#pragma once

#include <vector>

#include "engine/scene/sprite.h"
#include "kit/scene_class.h"
#include "kit/scene_frame.h"

// The first scene: the maker's picture with a play sign. It waits, without a timer, for a
// finger lifted on the sign and then opens the main menu. No music, no analytics hit; it
// only hides the host's promotion button. Touches are tested in the layer's own space, so
// the sign's touch area follows the layer when the host shrinks the view.
class SplashActivity : public SceneClass<SplashActivity, SceneFrame> {
 public:
  bool init() override;

  // Down and move only record the point; the up opens the menu when it lies on the sign.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
  // Tells the host; the splash stays.
  void keyBackClicked() override;
  // The per-frame view-scale check, under the splash's own name.
  void ScaleMyViewBottomAds(float dt);

 private:
  engine::Sprite* background = nullptr;
  engine::Sprite* play_sign = nullptr;
};
