/*
 * Builds the parts that scenes have in common from a 768 x 1024 design space. A game scene calls
 * `beginGameFrame` first, because it computes the factors that later placements multiply by, then
 * adds its buttons and instruction, and closes with `endGameFrame`. From then on a scheduled check
 * polls the host's scale request through globals. The sound state is a global too, so it carries
 * over from scene to scene.
 */
#include "app/scene_frame.h"

#include <cmath>

#include "app/globals.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "scenes/HelloWorld.h"

using engine::Vec2;

void SceneFrame::ScaleMyView(float) {
  if (!IsScaleWithAnimation) return;
  // Scaling about the middle of the top edge keeps the top in place and frees the bottom.
  setAnchorPoint(Vec2(0.5f, 1.0f));
  // Only the height changes: `ScalePixels` loses its fraction and sign and is read as a
  // percentage, so -87.6 becomes 87 and a vertical scale of 0.87.
  runAction(engine::ScaleTo::create(0.5f, 1.0f, std::fabs(std::trunc(ScalePixels)) / 100.0f));
  // Clearing the request keeps the next frame's check from starting the same scale again.
  IsScaleWithAnimation = false;
}

// The factors start at 0, so anything placed before this call would land at the origin with no
// size. A window 1536 wide and 1024 high gives sx = 2 and sy = 1, which puts design point (100,
// 200) at (200, 200).
void SceneFrame::readWindow() {
  win_size = engine::Director::instance().getWinSize();
  sx = win_size.width / 768;
  sy = win_size.height * (1.0f / 1024);
}

engine::Sprite* SceneFrame::addSprite(const std::string& file, float x, float y, int z,
                                      const std::string& name) {
  engine::Sprite* s = engine::Sprite::create(file);
  s->setPosition(at(x, y));
  s->setScaleX(sx);
  s->setScaleY(sy);
  s->setName(name);
  addChild(s, z);
  return s;
}

engine::Sprite* SceneFrame::addBackground(const std::string& file, const std::string& name) {
  engine::Sprite* s = engine::Sprite::create(file);
  s->setPosition(win_size.width / 2, win_size.height / 2);
  s->setScaleX(sx);
  s->setScaleY(sy);
  s->setName(name);
  addChild(s);
  return s;
}

void SceneFrame::scheduleViewScale(const std::string& key) {
  schedule(key, [this](float dt) { ScaleMyView(dt); });
}

void SceneFrame::sendScreenView(const std::string& screen_name) {
  GoogleAnalytics* sender = GoogleAnalytics::create();
  if (!sender) return;
  addChild(sender);
  sender->call_google_analytics(screen_name);
}

// Further fingers are ignored, and an empty event gives a default point instead of reading a
// missing first touch.
Vec2 SceneFrame::screenPoint(const std::vector<engine::Touch*>& touches) {
  if (touches.empty()) return {};
  return engine::Director::instance().convertToGL(touches.front()->getLocationInView());
}

Vec2 SceneFrame::layerPoint(const std::vector<engine::Touch*>& touches) const {
  return convertToNodeSpace(screenPoint(touches));
}

void SceneFrame::logTouch(Vec2 p) {
  engine::log("touch here");
  engine::log(" x=%0.2f", p.x);
  engine::log(" y=%0.2f", p.y);
}

void SceneFrame::setButtonImages(engine::ImageMenuItem* item, const std::string& file) {
  item->setNormalImage(engine::Sprite::create(file));
  item->setSelectedImage(engine::Sprite::create(file));
}

// `scale` is applied as given, without sx or sy; only the menu's position follows the window.
engine::Menu* SceneFrame::addButton(const std::string& file, engine::MenuItem::Callback callback,
                                    float x, float y, float scale, int z, const std::string& name,
                                    engine::ImageMenuItem** item) {
  *item = engine::ImageMenuItem::create(file, file, std::move(callback));
  (*item)->setScale(scale);
  (*item)->setName(name + "_item");
  engine::Menu* menu = engine::Menu::create(*item);
  menu->setPosition(at(x, y));
  menu->setName(name + "_menu");
  addChild(menu, z);
  return menu;
}

void SceneFrame::setSoundImages(engine::ImageMenuItem* item, const std::string& on_file,
                                const std::string& off_file) {
  if (music == 1)
    setButtonImages(item, on_file);
  else if (music == 0)
    setButtonImages(item, off_file);
}

void SceneFrame::startBackgroundTrack() {
  engine::AudioEngine::instance().stopAllEffects();
  engine::AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
}

void GameScene::beginGameFrame(bool touches_on) {
  demoClass::OvoPromotion_HideMoreButton();
  setKeypadEnabled(true);
  setTouchEnabled(touches_on);
  startBackgroundTrack();
  readWindow();
}

void GameScene::addHomeButton(float x, float y, float scale, int z) {
  home_menu = addButton(
      "Home.png", [this](engine::Node* sender) { home(sender); }, x, y, scale, z, "home",
      &home_item);
}

void GameScene::addSoundButton(float x, float y, float scale, int z) {
  sound_menu = addButton(
      "sound_on.png", [this](engine::Node* sender) { playsound(sender); }, x, y, scale, z, "sound",
      &sound_item);
  // The button is created with the sound-on picture; this corrects it when an earlier scene left
  // `music` at 0.
  setSoundImages(sound_item, "sound_on.png", "soff.png");
}

engine::Label* GameScene::addInstruction(const std::string& text, float size, float x, float y,
                                         int z) {
  instruction = engine::Label::create(text, "CooperBlackStd", size);
  instruction->setColor(engine::Color3B{0, 0, 0});
  instruction->setOpacity(255);
  instruction->setPosition(at(x, y));
  instruction->setScaleX(sx);
  instruction->setScaleY(sy);
  instruction->setName("instruction");
  addChild(instruction, z);
  return instruction;
}

void GameScene::endGameFrame(const std::string& screen_name) {
  sendScreenView(screen_name);
  demoClass::OvoPromotion_ShowHomeScreenPopup(false);
  scheduleViewScale();
}

// Needs `addSoundButton` to have run, since it changes the pictures of `sound_item`. Any `music`
// other than 1 counts as off, so a press turns the sound on. AppDelegate reads the same global
// before restoring the volumes on return to the foreground.
void GameScene::playsound(engine::Node*) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (music == 1) {
    setButtonImages(sound_item, "soff.png");
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0);
    music = 0;
  } else {
    setButtonImages(sound_item, "sound_on.png");
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(1.0f);
    music = 1;
  }
}

void GameScene::home(engine::Node*) {
  engine::Director::instance().replaceScene(HelloWorld::scene());
}

// `home` does not use its sender, so null will do.
void GameScene::keyBackClicked() { home(nullptr); }

// `arrow` must be set before this runs. One round takes 0.4 s between absolute points, wherever
// the arrow stood before. Refilling a holder does not stop the bounce it held, so stop that one
// first or both will move the arrow.
void GameScene::startBounce(engine::RefPtr<engine::Action>& holder, float x1, float y1, float x2,
                            float y2) {
  holder = engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(0.2f, at(x1, y1)), engine::MoveTo::create(0.2f, at(x2, y2))));
  arrow->runAction(holder.get());
}

// The holder keeps its action afterwards, so a filled holder does not mean that the bounce is
// still running.
void GameScene::stopBounce(const engine::RefPtr<engine::Action>& holder) {
  if (holder) stopAction(holder.get());
}

void GameScene::moveToNextScene(engine::Scene* next, engine::TransitionMoveIn::From from,
                                float duration) {
  engine::Director::instance().replaceScene(engine::TransitionMoveIn::create(duration, next, from));
}
