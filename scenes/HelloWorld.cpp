/*
 * Builds the main menu and answers its input. The touch down alone opens step 1, without waiting
 * for the finger to lift, while the sound button goes through its own call-back. That call-back
 * keeps the global `music`, the button's picture and the two volumes in step.
 */
#include "scenes/HelloWorld.h"

#include "bridge/demoClass.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/audio/audio_engine.h"
#include "globals/globals.h"
#include "kit/hit_tests.h"
#include "kit/scene_flow.h"

bool HelloWorld::init() {
  if (!Layer::init()) return false;
  demoClass::OvoPromotion_ShowMoreButton();
  setKeypadEnabled(true);
  setTouchEnabled(true);
  readWindow();
  startBackgroundTrack();

  const Row rows[] = {
      sprite(&background, "background", "MainBg.png", kScreenCentre),
      sprite(&start_sign, "start_sign", "start.png", {575, 302}, factors(), kShown, 1),
      button(&sound_item, &sound_menu, "sound", "soundon.png", call(&HelloWorld::playsound),
             {63, 711}, mean(), 1),
  };
  // The rows hold the addresses of the sprite and button pointers, so whatever uses `start_sign`
  // or `sound_item` has to come after this call.
  build(rows);
  // One pulse takes 2.5 seconds: with sx and sy both 1, the sign goes to scale 0.5 in 1 second,
  // then to meanFactor() in 1.5.
  start_sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1.0f, (sx + sy) / 4), engine::ScaleTo::create(1.5f, meanFactor()))));
  setSoundImages(sound_item, "soundon.png", "soundoff.png");

  sendScreenView("Helloworld");
  demoClass::OvoPromotion_ShowHomeScreenPopup(true);
  scheduleViewScale();
  return true;
}

void HelloWorld::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  touch_point = layerPoint(touches);
  logTouch(touch_point);
  if (hits(start_sign, touch_point)) openStep(1);
}

void HelloWorld::playsound(engine::Node*) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (music == 1) {
    setButtonImages(sound_item, "soundoff.png");
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
    music = 0;
  } else {
    // Any value of `music` other than 1 lands here and becomes 1, so the next press mutes.
    setButtonImages(sound_item, "soundon.png");
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
    music = 1;
  }
}

void HelloWorld::keyBackClicked() {
  // The layer's own handling first (nothing here), then the host's notice.
  Layer::keyBackClicked();
  demoClass::getInstance();
}
