#pragma once

#include <vector>

#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "kit/scene_class.h"
#include "kit/scene_frame.h"

// The main menu: the title picture, a pulsing start sign that opens step 1 as soon as a
// finger goes down on it, and a sound switch. It is the one scene that shows the host's
// promotion button and tells the host that the main screen is up. A new menu is built on
// every visit; the sound state it changes is the global `music`. Touches are tested in the
// layer's own space against the sign's current (pulsing) bounding box.
class HelloWorld : public SceneClass<HelloWorld, SceneFrame> {
 public:
  bool init() override;

  // Logs the point; a touch on the start sign opens step 1 at once.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  // Sound button call-back: toggles `music`, the pictures and both volumes (resuming the
  // track when sound comes back).
  void playsound(engine::Node* sender);
  // Tells the host; the menu stays.
  void keyBackClicked() override;

 private:
  engine::Sprite* background = nullptr;
  engine::Sprite* start_sign = nullptr;
  engine::ImageMenuItem* sound_item = nullptr;
  engine::Menu* sound_menu = nullptr;
};
