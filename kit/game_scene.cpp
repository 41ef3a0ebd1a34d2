/*
 * Builds the common parts of a game scene and keeps its sound, voice and arrow in step while it
 * runs. beginGameFrame has to come before the rows are built, because it computes the factors they
 * scale by. The rows fill members such as `instruction` and `sound_item`, which stay null until
 * then, so the call-backs read them late, through `this`. A text change goes through `instruct` to
 * both the label and `voice_`; `music` and the way home are shared by all game scenes.
 */
#include "kit/game_scene.h"

#include <utility>

#include "bridge/demoClass.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "globals/globals.h"
#include "kit/voice.h"

namespace {

// A function's static is built at its first use, so the way home can be set however early; an
// empty one tests false in `home`.
std::function<void()>& wayHome() {
  static std::function<void()> way_home;
  return way_home;
}

}  // namespace

void GameScene::setWayHome(std::function<void()> way_home) { wayHome() = std::move(way_home); }

void GameScene::beginGameFrame(bool touches_on, bool full_screen_ad) {
  demoClass::OvoPromotion_HideMoreButton();
  if (full_screen_ad) demoClass::ShowFullScreenAd();
  setKeypadEnabled(true);
  setTouchEnabled(touches_on);
  startBackgroundTrack();
  readWindow();
}

Row GameScene::homeButton(Place menu_at, Scale item_scale, int z) {
  return button(
      &home_item, &home_menu, "home", "Home.png", [this](engine::Node* sender) { home(sender); },
      menu_at, item_scale, z);
}

Row GameScene::soundButton(Place menu_at, Scale item_scale, int z) {
  Row r = button(
      &sound_item, &sound_menu, "sound", "sound_on.png",
      [this](engine::Node* sender) { playsound(sender); }, menu_at, item_scale, z);
  // Runs once the row has stored `sound_item`. The button is built with the "on" picture, so a
  // scene opened with `music` at 0 changes to "soff.png" here.
  r.also = [this](engine::Node*) { setSoundImages(sound_item, "sound_on.png", "soff.png"); };
  return r;
}

Row GameScene::instructionLine(Line text, float size, Place at, int z) {
  Row r = label(&instruction, "instruction", text.text(), size, at, z);
  r.also = [this, text](engine::Node*) {
    voice_.setLabel(instruction);
    voice_.lineSet(text);
  };
  return r;
}

void GameScene::endGameFrame(const std::string& screen_name) {
  sendScreenView(screen_name);
  demoClass::OvoPromotion_ShowHomeScreenPopup(false);
  scheduleViewScale();
}

void GameScene::playsound(engine::Node*) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (music == 1) {
    setButtonImages(sound_item, "soff.png");
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0);
    music = 0;
    silenceVoice();
  } else {
    setButtonImages(sound_item, "sound_on.png");
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(1.0f);
    music = 1;
  }
}

void GameScene::home(engine::Node*) {
  silenceVoice();
  if (wayHome())
    wayHome()();
  else
    engine::log("no way home is installed");
}

void GameScene::keyBackClicked() { home(nullptr); }

void GameScene::onEnter() {
  SceneFrame::onEnter();
  if (getStage()) voice_.enter(touchHandlers());
  schedule("LineVoice", [this](float dt) { voice_.frame(dt, gameBusy()); });
}

void GameScene::onExit() {
  if (getStage()) voice_.exit(touchHandlers());
  SceneFrame::onExit();
}

void GameScene::instruct(Line text, LineShown shown) {
  if (!text) {
    instruction->setVisible(false);
  } else {
    instruction->setString(text.text());
    if (shown == LineShown::Show) instruction->setVisible(true);
  }
  // Comes last because lineSet checks whether the label is visible to decide if the text is said.
  voice_.lineSet(text);
}

void GameScene::bounce(engine::RefPtr<engine::Action>& holder, Place from, Place a, Place b) {
  // Must happen before `holder` is overwritten: it is the handle to the old bounce, which would
  // otherwise go on moving the arrow against the new one.
  stopBounce(holder);
  place(arrow, from);
  holder = engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(0.2f, at(a)), engine::MoveTo::create(0.2f, at(b))));
  arrow->runAction(holder.get());
}

void GameScene::bounce(engine::RefPtr<engine::Action>& holder, const Bounce& b) {
  bounce(holder, b.from, b.a, b.b);
}

void GameScene::stopBounce(const engine::RefPtr<engine::Action>& holder) {
  if (holder) stopAction(holder.get());
}
