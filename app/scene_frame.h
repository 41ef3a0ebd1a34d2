#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"

// What the splash, the menu and the four game scenes share: the window size and the scene
// factors, the placement rule, the per-frame view-scale check, touch conversion and the
// analytics hit of a visit.
class SceneFrame : public engine::Layer {
 public:
  // The per-frame view-scale check: applies a pending host request with a 0.5 s scale of
  // the layer about the middle of its top edge.
  void ScaleMyView(float dt);

 protected:
  // Reads the window size into `win_size` and computes sx and sy.
  void readWindow();
  // A design point placed with the factors.
  engine::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
  float mean() const { return (sx + sy) / 2; }
  // A sprite of `file` at design (x, y), scaled by the factors, added at `z` under `name`.
  engine::Sprite* addSprite(const std::string& file, float x, float y, int z,
                            const std::string& name);
  // A sprite centred on the window and scaled by the factors (full-screen pictures).
  engine::Sprite* addBackground(const std::string& file, const std::string& name);
  // Schedules the view-scale check every frame under `key`.
  void scheduleViewScale(const std::string& key = "ScaleMyView");
  // Adds an analytics sender as a child and reports the screen.
  void sendScreenView(const std::string& screen_name);
  // The first touch of an event in screen design units, and in this layer's own space.
  static engine::Vec2 screenPoint(const std::vector<engine::Touch*>& touches);
  engine::Vec2 layerPoint(const std::vector<engine::Touch*>& touches) const;
  // Writes "touch here", " x=%0.2f" and " y=%0.2f".
  static void logTouch(engine::Vec2 p);
  // Gives a button new sprites of `file` as both its normal and pressed pictures.
  static void setButtonImages(engine::ImageMenuItem* item, const std::string& file);
  // A button of one picture (normal and pressed) in its own one-item menu: the item scaled
  // by `scale`, the menu at design (x, y) and added at `z`, named "<name>_item" and
  // "<name>_menu". Returns the menu; the item goes to `item`.
  engine::Menu* addButton(const std::string& file, engine::MenuItem::Callback callback, float x,
                          float y, float scale, int z, const std::string& name,
                          engine::ImageMenuItem** item);
  // A sound button's pictures from `music`: `on_file` for 1, `off_file` for 0, others kept.
  static void setSoundImages(engine::ImageMenuItem* item, const std::string& on_file,
                             const std::string& off_file);
  // Stops the effects and starts the background track, looping.
  static void startBackgroundTrack();

  engine::Size win_size;
  float sx = 0, sy = 0;
  engine::Vec2 touch_point;
};

// The frame of the four game scenes: home and sound buttons, back key, instruction line,
// pointer arrow and its bounce, and the move to the next step.
class GameScene : public SceneFrame {
 public:
  // Sound button call-back: toggles `music`, the pictures and both volumes.
  void playsound(engine::Node* sender);
  // Home button call-back: a new main menu at once.
  void home(engine::Node* sender);
  void keyBackClicked() override;

 protected:
  // The common start of a game scene's build: hides the promotion button, enables the back
  // key (and touches unless `touches_on` is false), stops the effects, starts "bg.mp3"
  // looping and computes the factors.
  void beginGameFrame(bool touches_on = true);
  // The home and sound buttons in their one-item menus (images of the sound button set from
  // `music`), at design points, with their item scales and the menus' z-order.
  void addHomeButton(float x, float y, float scale, int z);
  void addSoundButton(float x, float y, float scale, int z);
  // The black instruction label in "CooperBlackStd", scaled by the factors.
  engine::Label* addInstruction(const std::string& text, float size, float x, float y, int z);
  // The common end: analytics hit, home-screen pop-up off, ScaleMyView every frame.
  void endGameFrame(const std::string& screen_name);

  // Runs an endless bounce of `arrow` between two design points (two 0.2 s moves) and
  // keeps it in `holder` (which keeps it alive, so stopping it later is always safe).
  void startBounce(engine::RefPtr<engine::Action>& holder, float x1, float y1, float x2, float y2);
  // Stops the bounce a holder keeps (a no-op when it already stopped).
  void stopBounce(const engine::RefPtr<engine::Action>& holder);
  // Replaces this scene with `next` through a move-in transition.
  static void moveToNextScene(engine::Scene* next, engine::TransitionMoveIn::From from,
                              float duration);

  engine::Vec2 drag_point;
  engine::Label* instruction = nullptr;
  engine::Sprite* arrow = nullptr;
  engine::ImageMenuItem* home_item = nullptr;
  engine::Menu* home_menu = nullptr;
  engine::ImageMenuItem* sound_item = nullptr;
  engine::Menu* sound_menu = nullptr;
};
