/*
 * Shows the splash picture with its play sign and leaves for the main menu on a touch up. Each
 * touch handler overwrites `touch_point`, so the hit test sees only where the finger was lifted: a
 * touch that began elsewhere counts if it ends on the sign.
 */
#include "scenes/SplashActivity.h"

#include "bridge/demoClass.h"
#include "engine/core/log.h"
#include "kit/hit_tests.h"
#include "kit/scene_flow.h"

bool SplashActivity::init() {
  if (!Layer::init()) return false;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  readWindow();
  demoClass::OvoPromotion_HideMoreButton();

  const Row rows[] = {
      sprite(&background, "background", "splash_zorvik_portarit.png", kScreenCentre),
      sprite(&play_sign, "play_sign", "play_portrait.png", {398, 177}, factors(), kShown, 1),
  };
  build(rows);

  // The call-back captures `this`, so the schedule must not outlive the layer.
  schedule("ScaleMyViewBottomAds", [this](float dt) { ScaleMyViewBottomAds(dt); });
  return true;
}

void SplashActivity::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  touch_point = layerPoint(touches);
}

void SplashActivity::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  touch_point = layerPoint(touches);
}

void SplashActivity::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
  touch_point = layerPoint(touches);
  if (hits(play_sign, touch_point)) {
    // The log calls still run after this, and the last one reads `touch_point`, so the layer must
    // outlive the call.
    openMainMenu();
    engine::log("method called");
  }
  engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touch_point.x, touch_point.y);
}

void SplashActivity::keyBackClicked() { demoClass::getInstance(); }

void SplashActivity::ScaleMyViewBottomAds(float dt) { ScaleMyView(dt); }
