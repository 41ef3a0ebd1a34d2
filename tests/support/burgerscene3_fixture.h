#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "scenes/burgerscene3.h"
#include "tests/support/game_fixture.h"

// The stove opened straight from the splash, and the moves a child makes there: the knob, a
// piece carried from one place to another with the finger lifted at the end, a bottle carried
// to the pan and tapped there, and the whole cooking of a patty or of the onions.
class StoveTest : public GameTest {
 protected:
  static constexpr engine::Vec2 kKnob{659, 170};
  static constexpr engine::Vec2 kPlate[3] = {{420, 873}, {530, 873}, {641, 873}};
  static constexpr engine::Vec2 kIntoPan{420, 420};
  static constexpr engine::Vec2 kFriedPatty{425, 411};
  static constexpr engine::Vec2 kOnionsInPan[3] = {{340, 490}, {490, 490}, {410, 350}};
  static constexpr engine::Vec2 kSalt{60, 820};
  static constexpr engine::Vec2 kPepperFirst{240, 820};
  static constexpr engine::Vec2 kPepper{230, 820};  // its home after the first shake
  static constexpr engine::Vec2 kPouring{288, 515};
  static constexpr double kShake = 1.8;

  explicit StoveTest(bool gl = false, const std::string& data = "")
      : GameTest(gl, ORVANE_ASSET_DIR, data) {}

  void SetUp() override {
    startGame();
    openStove();
  }
  void openStove() {
    engine::Director::instance().replaceScene(burgerscene3::scene());
    h.frames(1);
    ASSERT_NE(stove(), nullptr);
  }

  // The stove's layer, also while it slides out under step 4.
  engine::Node* stove() const { return layerOfType("burgerscene3"); }
  engine::Node* node(const std::string& name) const {
    engine::Node* s = stove();
    return s ? s->getChildByName(name) : nullptr;
  }
  engine::Sprite* sprite(const std::string& name) const {
    return dynamic_cast<engine::Sprite*>(node(name));
  }
  engine::MenuItem* knobItem() const {
    engine::Node* menu = node("stove_menu");
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByName("stove_button")) : nullptr;
  }
  // What a missing node would have shown reads as a plain mismatch, not a crash.
  std::string picture(const std::string& name) const {
    engine::Sprite* s = sprite(name);
    return s ? s->textureName() : "(no " + name + ")";
  }
  engine::Vec2 where(const std::string& name) const {
    engine::Node* n = node(name);
    return n ? n->getPosition() : engine::Vec2(-1, -1);
  }
  std::string text() const {
    auto* label = dynamic_cast<engine::Label*>(node("instruction"));
    return label ? label->getString() : "(no instruction)";
  }
  static std::string numbered(const char* group, int n) { return group + std::to_string(n); }

  void knob() {
    h.tap(kKnob.x, kKnob.y);
    h.frames(1);
  }
  void carry(engine::Vec2 from, engine::Vec2 to) {
    h.drag(from.x, from.y, to.x, to.y);
    h.frames(1);
  }
  // The bottle carried to the pan, tapped there, and its shake played out.
  void pour(engine::Vec2 bottle) {
    carry(bottle, kPouring);
    h.tap(kPouring.x, kPouring.y);
    h.frames(1);
    h.wait(kShake + 0.1);
  }
  engine::Vec2 pepperHome(int patty) const { return patty == 1 ? kPepperFirst : kPepper; }
  // Patty n fried and seasoned, ready to go back (the bottles still gliding home).
  void fryPatty(int n) {
    carry(kPlate[n - 1], kIntoPan);
    pour(kSalt);
    pour(pepperHome(n));
  }
  void cookPatty(int n) {
    fryPatty(n);
    carry(kFriedPatty, kPlate[n - 1]);
    h.wait(1.0);
  }
  // Stove on, three patties cooked, the onion pieces arrived on the plate.
  void cookPatties() {
    knob();
    for (int n = 1; n <= 3; ++n) cookPatty(n);
  }
  // The three onion pieces in the pan, salted and peppered.
  void fryOnions() {
    for (int m = 1; m <= 3; ++m) carry(kPlate[m - 1], kOnionsInPan[m - 1]);
    pour(kSalt);
    h.wait(1.0);  // the salt bottle home, the short sizzle over
    pour(kPepper);
  }
  void onionsBack() {
    for (int m = 1; m <= 3; ++m) carry(kOnionsInPan[m - 1], kPlate[m - 1]);
  }
};
