#pragma once

#include <array>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "kit/game_scene.h"
#include "kit/scene_class.h"

// The arrow's current bounce and the flame's endless animation (its repetition and the frame
// animation inside it). They outlive the scene; what an earlier visit left in them is a
// stopped action, and stopping it again does nothing.
extern engine::RefPtr<engine::Action> rep_arw;
extern engine::RefPtr<engine::Action> rep_flame;
extern engine::RefPtr<engine::Action> flame_animate;

// Step 3, the stove: the knob lights the flame, then three patties are fried one after the
// other (into the pan, salt, pepper, back to the plate), then the three onion pieces together,
// and the knob switches the stove off. All progress lives in the plain flags below, which the
// touch handlers test in a fixed order; the numbered groups are indexed by piece number - 1.
// The layer's touches stay off until the knob is first turned; the knob is its own menu.
class burgerscene3 : public SceneClass<burgerscene3, GameScene> {
 public:
  bool init() override;
  // Lets go of the animations kept in the holders above, and with them of their pictures,
  // which would otherwise keep this scene's atlas page after the scene.
  void onExit() override;

  // Down picks the item that is due, move drags it, up drops it or pours a bottle.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

  // The knob's call-back: switches the stove on, or off once the onions are back.
  void stovebtnonoff(engine::Node* sender);
  void start_flameanim();
  // Food in the pan: the sizzle and the frying sound, and the salt is due.
  void start_burntikianim();
  void start_onionburntikianim();
  // The shakes of the bottles and what their ends lead to.
  void start_whitesaltanim();
  void stop_whitesaltanim();
  void start_blacksaltanim();
  void stop_blacksaltanim();
  void start_onionwhitesaltanim();
  void stop_onionwhitesaltanim();
  void start_onionblacksaltanim();
  void stop_onionblacksaltanim();
  // The short sizzle after the salt.
  void start_burntikianim2();
  void stop_burntikianim2();
  void start_onion_burntikianim2();
  void stop_onion_burntikianim2();
  // Hides what is left and lets step 4 slide in.
  void move_nextscene();

 private:
  using Group = std::array<engine::Sprite*, 3>;

  static engine::Sprite* piece(const Group& group, int n) { return group[n - 1]; }
  void pointArrow(const Bounce& b);
  void parkArrow();
  void leavePan(bool stops_sound, bool parks_sizzle);
  void startFrying(const Bounce& arrow_to_salt);
  void shake(engine::Sprite* bottle, const char* frames, void (burgerscene3::*then)());
  void saltShaken(void (burgerscene3::*sizzle)());
  void bottleBack(engine::Sprite* bottle, const char* picture, Place home);
  void shortSizzle(float delay, void (burgerscene3::*then)());
  void pour(engine::Sprite* bottle, void (burgerscene3::*start)());

  void pickPatty(int n);
  void dropRawPatty(int n);
  void dropFriedPatty(int n);
  void bringOnions();
  void pickOnions();
  void dropRawOnion(int m);
  void dropFriedOnion(int m);

  engine::Sprite* background = nullptr;
  engine::Sprite* stove = nullptr;
  engine::Sprite* flame = nullptr;
  engine::Sprite* pan = nullptr;
  engine::Sprite* plate = nullptr;
  engine::Sprite* salt_bottle = nullptr;
  engine::Sprite* pepper_bottle = nullptr;
  engine::Sprite* burn = nullptr;
  Group small_tikki{};
  Group big_tikki{};
  engine::ImageMenuItem* stove_button = nullptr;
  engine::Menu* stove_menu = nullptr;
  engine::Sprite* onion_pan_target = nullptr;
  engine::Sprite* pan_target = nullptr;
  Group plate_slot{};
  Group small_onion{};
  Group big_onion{};

  int tikki_no = 0;
  int tikki_picked = 0;
  int pan_tikki = 0;
  int salt_due = 0, pepper_due = 0;
  int salt_picked = 0, pepper_picked = 0;
  int big_tikki_ready = 0;
  int big_tikki_picked = 0;
  int stove_off_due = 0;
  int onion_no = 0;
  int onion_picked = 0;
  int onion_salt_due = 0, onion_pepper_due = 0;
  int onion_salt_picked = 0, onion_pepper_picked = 0;
  int big_onion_ready = 0;
  int big_onion_picked = 0;
};
