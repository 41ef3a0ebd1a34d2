#pragma once

#include <functional>
#include <string>

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "kit/line.h"
#include "kit/line_voice.h"
#include "kit/scene_frame.h"
#include "kit/scene_rows.h"

// The frame of the four game scenes: home and sound buttons, back key, instruction line and
// its voice (LineVoice), pointer arrow and its bounce. Where home leads is not the toolkit's
// to know: the shell, which knows every scene, passes the way home in when the game launches
// (setWayHome).
class GameScene : public SceneFrame {
 public:
  // Installs what the home button and the back key do (a fresh main menu), for every game
  // scene from then on. Until one is installed they only log that there is none.
  static void setWayHome(std::function<void()> way_home);

  // Sound button call-back: toggles `music`, the pictures and both volumes; off, it also
  // silences the voice.
  void playsound(engine::Node* sender);
  // Home button call-back: the way home, at once; the line speaking stops.
  void home(engine::Node* sender);
  void keyBackClicked() override;
  // The line is said as the scene enters, and listened to while it is on the stage.
  void onEnter() override;
  void onExit() override;

 protected:
  // How a new text treats the line's visibility: it shows the line, or leaves it hidden or
  // shown as it was (a parked line takes its next text without being shown).
  enum class LineShown { Show, AsItWas };

  // The common start of a game scene's build: hides the promotion button (and asks for the
  // full-screen ad right after it when `full_screen_ad`), enables the back key (and touches
  // unless `touches_on` is false), stops the effects, starts "bg.mp3" looping and computes
  // the factors.
  void beginGameFrame(bool touches_on = true, bool full_screen_ad = false);
  // Rows of the home and sound buttons (the sound button's pictures set from `music`) and of
  // the black instruction line, for the scene's construction table.
  Row homeButton(Place menu_at, Scale item_scale, int z = 0);
  Row soundButton(Place menu_at, Scale item_scale, int z = 0);
  Row instructionLine(Line text, float size, Place at, int z);
  // The common end: analytics hit, home-screen pop-up off, ScaleMyView every frame.
  void endGameFrame(const std::string& screen_name);

  // The one way a scene changes its instruction line: `text` replaces the line's text (font,
  // size and place stay); a null text hides the line. A new text that shows is said.
  void instruct(Line text, LineShown shown = LineShown::Show);

  // Moves the arrow on: stops the bounce `holder` keeps, sets the arrow at `from` and bounces
  // it for ever between `a` and `b` (two 0.2 s moves). The holder keeps the new bounce alive,
  // so stopping it later is always safe.
  void bounce(engine::RefPtr<engine::Action>& holder, Place from, Place a, Place b);
  void bounce(engine::RefPtr<engine::Action>& holder, const Bounce& b);
  // Stops the bounce a holder keeps (a no-op when it already stopped).
  void stopBounce(const engine::RefPtr<engine::Action>& holder);

  engine::Vec2 drag_point;
  engine::Label* instruction = nullptr;
  engine::Sprite* arrow = nullptr;
  engine::ImageMenuItem* home_item = nullptr;
  engine::Menu* home_menu = nullptr;
  engine::ImageMenuItem* sound_item = nullptr;
  engine::Menu* sound_menu = nullptr;

 private:
  LineVoice voice_;
};
