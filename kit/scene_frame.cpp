/*
 * Turns a table of rows into the nodes of a scene, fits them to the window and runs the scene's
 * picture animations. readWindow has to run before `build`, since rows may scale by `sx` and `sy`.
 * `build` takes the rows in order and stores each node in the member its row points to before
 * calling the row's `also`, so a later row can use what an earlier one made. One-off animations
 * are remembered in `timed_steps_`, which gameBusy reads to tell whether the scene is still
 * acting.
 */
#include "kit/scene_frame.h"

#include <cmath>

#include "bridge/GoogleAnalytics.h"
#include "engine/action/call_func.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/assets/texture_cache.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "globals/globals.h"
#include "kit/game_font.h"

using engine::Vec2;

void SceneFrame::ScaleMyView(float) {
  if (!IsScaleWithAnimation) return;
  // Scaling about the middle of the top edge keeps the top in place and frees the bottom.
  setAnchorPoint(Vec2(0.5f, 1.0f));
  // The fraction and the sign are dropped: 87.6 gives a height scale of 0.87, and -50 gives 0.5.
  // The width stays at 1.
  runAction(engine::ScaleTo::create(0.5f, 1.0f, std::fabs(std::trunc(ScalePixels)) / 100.0f));
  IsScaleWithAnimation = false;
}

// Drops a request still pending from before this scene entered, so that the first ScaleMyView does
// not apply it here.
void SceneFrame::onEnter() {
  engine::Layer::onEnter();
  IsScaleWithAnimation = false;
}

void SceneFrame::readWindow() {
  win_size = engine::Director::instance().getWinSize();
  // Both factors are 1 in a 768 by 1024 window; one of 1536 by 1536 gives `sx` 2 and `sy` 1.5.
  sx = win_size.width / 768;
  sy = win_size.height * (1.0f / 1024);
}

// Factors stretches each axis on its own, so a picture distorts when `sx` and `sy` differ. Mean
// uses one factor for both axes and keeps the proportions if `kx` equals `ky`. Fixed ignores the
// window.
void SceneFrame::applyScale(engine::Node* node, Scale scale) const {
  switch (scale.kind) {
    case Scale::Kind::Factors:
      node->setScaleX(sx * scale.kx);
      node->setScaleY(sy * scale.ky);
      break;
    case Scale::Kind::Mean:
      node->setScaleX(meanFactor() * scale.kx);
      node->setScaleY(meanFactor() * scale.ky);
      break;
    case Scale::Kind::Fixed:
      node->setScaleX(scale.kx);
      node->setScaleY(scale.ky);
      break;
  }
}

void SceneFrame::setPicture(engine::Sprite* sprite, const std::string& file) {
  sprite->setTexture(engine::TextureCache::instance().addImage(file));
}

void SceneFrame::dropUnusedTextures() { engine::TextureCache::instance().removeUnusedTextures(); }

void SceneFrame::build(std::span<const Row> rows) {
  for (const Row& row : rows) {
    engine::Node* node = row.kind == Row::Kind::Step ? nullptr : buildRow(row);
    // A Step row makes no node, so its `also` receives null and serves as a plain action between
    // two rows.
    if (row.also) row.also(node);
  }
}

// Makes the row's node and keeps it in its member; returns the node the row scales (a
// button's item), after placing and adding the one that stands on the layer (its menu).
engine::Node* SceneFrame::buildRow(const Row& row) {
  std::string name = row.name;
  engine::Node* scaled = nullptr;
  engine::Node* added = nullptr;
  switch (row.kind) {
    case Row::Kind::Sprite: {
      engine::Sprite* s = engine::Sprite::create(row.picture);
      if (row.sprite) *row.sprite = s;
      scaled = added = s;
      break;
    }
    case Row::Kind::Label: {
      engine::Label* l = engine::Label::create(row.picture, kGameFont, row.font_size);
      l->setColor(engine::Color3B{0, 0, 0});
      l->setOpacity(255);
      if (row.label) *row.label = l;
      scaled = added = l;
      break;
    }
    case Row::Kind::Step:
      return nullptr;
    case Row::Kind::Button: {
      engine::ImageMenuItem* item =
          engine::ImageMenuItem::create(row.picture, row.picture, row.callback);
      // Has to read `name` before "_menu" is appended: a row named "home" gives "home_item" and
      // "home_menu", unless `item_name` replaces the first.
      item->setName(row.item_name ? std::string(row.item_name) : name + "_item");
      engine::Menu* menu = engine::Menu::create(item);
      menu->setEnabled(row.enabled);
      if (row.item) *row.item = item;
      if (row.menu) *row.menu = menu;
      name += "_menu";
      scaled = item;
      added = menu;
      break;
    }
  }
  applyScale(scaled, row.scale);
  place(added, row.at);
  added->setVisible(row.visible);
  added->setName(name);
  addChild(added, row.z);
  return scaled;
}

void SceneFrame::runFrames(engine::Sprite* sprite, engine::Animation* animation,
                           std::function<void()> then) {
  // An action without a target has ended. Clearing those out at each start keeps the list from
  // growing; the RefPtr keeps an ended action alive so that its target can still be asked.
  std::erase_if(timed_steps_,
                [](const engine::RefPtr<engine::Action>& a) { return !a->getTarget(); });
  timed_steps_.emplace_back(sprite->runAction(engine::Sequence::create(
      engine::Animate::create(animation), engine::CallFunc::create(std::move(then)))));
}

void SceneFrame::runFrames(engine::Sprite* sprite, const char* pattern, int first, int last,
                           float delay, std::function<void()> then) {
  runFrames(sprite, engine::Animation::createNumbered(pattern, first, last, delay),
            std::move(then));
}

// Repeats the list in order: two files and three rounds give six frames, a b a b a b, each shown
// for `delay`.
engine::Animation* SceneFrame::cycledFrames(std::initializer_list<const char*> cycle, int rounds,
                                            float delay) {
  std::vector<std::string> files;
  for (int i = 0; i < rounds; ++i) files.insert(files.end(), cycle.begin(), cycle.end());
  return engine::Animation::create(files, delay);
}

void SceneFrame::preload(std::span<const LaterPictures> sets) {
  for (const LaterPictures& set : sets) {
    const std::string pattern = set.pattern;
    preloaded_.emplace_back(
        pattern.find("%d") == std::string::npos
            ? engine::Animation::create({pattern}, 0)
            : engine::Animation::createNumbered(pattern, set.first, set.last, 0));
  }
}
// Hands back both actions, but `repeat` is the one the sprite runs and so the one to stop. Loops
// stay out of `timed_steps_`, since one that never ends would keep gameBusy true.
void SceneFrame::loopFrames(engine::Sprite* sprite, engine::Animation* animation,
                            engine::RefPtr<engine::Action>& animate,
                            engine::RefPtr<engine::Action>& repeat) {
  engine::Animate* frames = engine::Animate::create(animation);
  animate = frames;
  repeat = engine::RepeatForever::create(frames);
  sprite->runAction(repeat.get());
}

void SceneFrame::loopFrames(engine::Sprite* sprite, const char* pattern, int first, int last,
                            float delay) {
  sprite->runAction(engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::createNumbered(pattern, first, last, delay))));
}

// Busy means a scene is still moving in, a one-off animation is running or a looping effect plays.
// Ended steps may linger in the list until the next runFrames, hence the target check.
bool SceneFrame::gameBusy() const {
  if (dynamic_cast<engine::TransitionMoveIn*>(engine::Director::instance().getRunningScene()))
    return true;
  for (const engine::RefPtr<engine::Action>& step : timed_steps_)
    if (step->getTarget()) return true;
  return engine::AudioEngine::instance().isLoopingEffectPlaying();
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

// Uses the first touch alone. An empty list gives a default point, which layerPoint still converts
// as if it were a touch.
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

// Both states get the same picture, so pressing the button does not change its look.
void SceneFrame::setButtonImages(engine::ImageMenuItem* item, const std::string& file) {
  item->setNormalImage(engine::Sprite::create(file));
  item->setSelectedImage(engine::Sprite::create(file));
}

// A `music` value other than 1 or 0 leaves the item's pictures as they are.
void SceneFrame::setSoundImages(engine::ImageMenuItem* item, const std::string& on_file,
                                const std::string& off_file) {
  if (music == 1)
    setButtonImages(item, on_file);
  else if (music == 0)
    setButtonImages(item, off_file);
}

void SceneFrame::startBackgroundTrack() {
  // Also ends loops left by the previous scene, which would otherwise keep gameBusy true.
  engine::AudioEngine::instance().stopAllEffects();
  // Starts whatever `music` is: playsound mutes by volume alone, so the track has to be running
  // already when sound is turned on.
  engine::AudioEngine::instance().playBackgroundMusic("bg.mp3", true);
}
