#include "scenes/SplashActivity.h"

#include "bridge/demoClass.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "scenes/HelloWorld.h"

bool SplashActivity::init() {
  if (!Layer::init()) return false;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  readWindow();
  demoClass::OvoPromotion_HideMoreButton();

  background = addBackground("splash_zorvik_portarit.png", "background");
  play_sign = addSprite("play_portrait.png", 398, 177, 1, "play_sign");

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
  if (play_sign->getBoundingBox().containsPoint(touch_point)) {
    engine::Director::instance().replaceScene(HelloWorld::scene());
    engine::log("method called");
  }
  engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touch_point.x, touch_point.y);
}

void SplashActivity::keyBackClicked() { demoClass::getInstance(); }

void SplashActivity::ScaleMyViewBottomAds(float dt) { ScaleMyView(dt); }
