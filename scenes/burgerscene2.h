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

// The arrow's bounce and the two endless mixing animations (each its repetition and the frame
// animation inside it). The holders keep their actions alive, so each can be stopped later
// through its holder; they outlive the scene, and what an earlier visit left in them is a
// stopped action that stopping again does nothing to.
extern engine::RefPtr<engine::Action> rep_arrow;
extern engine::RefPtr<engine::Action> rep_mixer;
extern engine::RefPtr<engine::Action> mixer_animate;
extern engine::RefPtr<engine::Action> rep_food;
extern engine::RefPtr<engine::Action> mixingfood_animate;

// Step 2, the mixing bowl: a bowl of minced chicken, a dish with an egg, a syrup bottle, a
// pepper bottle and a salt bottle come in this order to the bottom left. Each is dragged to
// the bowl, snaps to its pour position beside it and, tapped there, pours or shakes itself
// in while the bowl's contents show. Then the mixer head is tapped down into the bowl, the
// switch turns it on, and once the text asks for it the switch turns it off and step 3
// comes. Progress lives in plain integer flags that the touch handlers test in a fixed order;
// one table holds the five ingredients' rules and one the nine steps the call-backs enter.
class burgerscene2 : public SceneClass<burgerscene2, GameScene> {
 public:
  bool init() override;
  // Lets go of the animations kept in the holders above, and with them of their pictures,
  // which would otherwise keep this scene's atlas page after the scene.
  void onExit() override;

  // Touch down picks the item under the finger; moves drag the first picked item; the touch
  // up lowers the mixer head when it is due, or drops the dragged item at its pour position
  // and pours it when the touch went down on it there.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

  // Each pours or shakes one ingredient where it stands, with its looping sound; the layer's
  // touches stay off until its stop_ call-back has run.
  void start_bowlanim();
  void start_egganim();
  void start_syrupanim();
  void start_blacksaltanim();
  void start_whitesaltanim();
  // Each shows its ingredient in the bowl, parks the used item and enters the next step.
  void stop_bowlanim();
  void stop_egganim();
  void stop_syrupanim();
  void stop_blacksaltanim();
  void stop_whitesaltanim();
  // Grows the minced chicken in the bowl, once, during the bowl's pour.
  void show_food();

  // The mixer switch: on while `mixer_on` is 0, off (and step 3 a second later) after.
  void starttmixer(engine::Node* sender);
  // The two endless animations of the running mixer, kept in the holders above.
  void start_mixeranim();
  void start_mixingfood();
  // Every 1.5 s once the mixer runs: asks for switching it off.
  void show_mixerofftext();
  // Hides what must not slide with the scene and lets step 3 move in.
  void move_nextscene();

 private:
  struct Ingredient;
  struct Step;
  // The steps of the sequence, in their order: one per ingredient, then lowering the mixer
  // head, switching the mixer on, mixing, switching it off.
  enum class Due { Mince, Egg, Syrup, Pepper, Salt, MixerHead, SwitchOn, Mixing, SwitchOff };
  static constexpr size_t kSteps = static_cast<size_t>(Due::SwitchOff) + 1;
  static const std::array<Ingredient, 5>& ingredients();
  static const std::array<Step, kSteps>& steps();

  void enterStep(Due step);
  void parkArrow();
  void preloadLaterPictures();
  void startPour(const Ingredient& ingredient);
  void finishPour(const Ingredient& ingredient);
  void startMixing(engine::Sprite* sprite, engine::Animation* frames,
                   engine::RefPtr<engine::Action>& animate, engine::RefPtr<engine::Action>& repeat);

  engine::Sprite* background = nullptr;
  engine::Sprite* mixer_base = nullptr;
  engine::Sprite* bowl_back = nullptr;
  engine::Sprite* bowl_middle = nullptr;
  engine::Sprite* mixer_head = nullptr;
  engine::Sprite* food_mince = nullptr;
  engine::Sprite* food_egg = nullptr;
  engine::Sprite* food_syrup = nullptr;
  engine::Sprite* food_mixture = nullptr;
  engine::Sprite* pepper_dots = nullptr;
  engine::Sprite* bowl_front = nullptr;
  engine::Sprite* mince_bowl = nullptr;
  engine::Sprite* egg_dish = nullptr;
  engine::Sprite* syrup_bottle = nullptr;
  engine::Sprite* pepper_bottle = nullptr;
  engine::Sprite* salt_bottle = nullptr;
  engine::Sprite* mixer_light = nullptr;
  engine::ImageMenuItem* switch_item = nullptr;
  engine::Menu* switch_menu = nullptr;

  int bowl_picked = 0, egg_picked = 0, syrup_picked = 0, pepper_picked = 0, salt_picked = 0;
  int dragged_item = 0;  // 0 none, 1 to 5 the item the last touch move placed
  int mixer_ready = 0;   // the fifth ingredient is in: a tap on the mixer head lowers it
  int mixer_on = 0;      // the text asks to switch off: the switch switches off
};
