#pragma once

// Step 4 in-process through the harness, with the real pictures: the scene is opened by
// replacing the running one after the launch, and driven with real touches. Nodes are found
// by the names of the members that keep them; strip buttons by their names inside the strips.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "scenes/burgerscene4.h"
#include "tests/support/game_fixture.h"

class AssemblyTest : public GameTest {
 protected:
  explicit AssemblyTest(bool gl = false, const std::string& data = "",
                        engine::Size frame = {768, 1024})
      : GameTest(gl, ORVANE_ASSET_DIR, data, frame) {}

  void SetUp() override {
    startGame();
    openAssembly();
  }
  void openAssembly() {
    engine::Director::instance().replaceScene(burgerscene4::scene());
    h.frames(1);
    ASSERT_EQ(layerType(), "burgerscene4");
  }

  engine::Layer* scene4() const { return dynamic_cast<engine::Layer*>(layer()); }
  engine::Node* node(const std::string& name) const {
    engine::Node* l = layer();
    return l ? l->getChildByName(name) : nullptr;
  }
  engine::Sprite* sprite(const std::string& name) const {
    return dynamic_cast<engine::Sprite*>(node(name));
  }
  // What a missing node would have shown reads as a plain mismatch, not a crash.
  std::string picture(const std::string& name) const {
    engine::Sprite* s = sprite(name);
    return s ? s->textureName() : "(no " + name + ")";
  }
  engine::Vec2 position(const std::string& name) const {
    engine::Node* n = node(name);
    return n ? n->getPosition() : engine::Vec2(-1, -1);
  }
  bool shown(const std::string& name) const {
    engine::Node* n = node(name);
    return n && n->isVisible();
  }
  engine::Label* instruction() const { return dynamic_cast<engine::Label*>(node("instruction")); }

  // A strip button and its centre on the screen.
  static engine::MenuItem* item(const SlidingLayer* strip, const std::string& name) {
    const engine::Node* panel = strip ? strip->getChildByTag(0) : nullptr;
    return panel ? dynamic_cast<engine::MenuItem*>(panel->getChildByName(name)) : nullptr;
  }
  static engine::Vec2 centre(const engine::Node* n) {
    const engine::Size s = n->getContentSize();
    return n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  // A tap on a strip button, which must be on the screen.
  void press(const SlidingLayer* strip, const std::string& name) {
    engine::MenuItem* i = item(strip, name);
    ASSERT_NE(i, nullptr) << name;
    const engine::Vec2 c = centre(i);
    ASSERT_TRUE(c.x > 0 && c.x < 768 && c.y > 0 && c.y < 1024) << name << " is off the screen";
    h.tap(c.x, c.y);
  }
  // A tap on one of the buttons outside the strips ("decoration", "done", ...), where it is
  // drawn: a view scale moves it on the screen.
  void pressTop(const std::string& name) {
    const engine::Vec2 at = layer()->convertToWorldSpace(position(name + "_menu"));
    h.tap(at.x, at.y);
  }
  // Moves the open strip by `dx` with a finger that goes down beside the buttons and lifts in
  // the frame of its move: no button is pressed and the strip does not glide.
  void shift(float dx) {
    h.down(384, 1000);
    h.move(384 + dx, 1000);
    h.up(384 + dx, 1000);
    h.frames(1);
  }
  // Moves the open strip (within its ends) until the button stands near the middle of the
  // screen.
  void show(const SlidingLayer* strip, const std::string& name) {
    engine::MenuItem* i = item(strip, name);
    ASSERT_NE(i, nullptr) << name;
    const float now = strip->getPositionX();
    const float lowest = 768 - strip->getContentSize().width;
    const float wanted = std::clamp(now + 384 - centre(i).x, lowest, 0.0f);
    if (wanted != now) shift(wanted - now);
  }
  void showIngredient(const std::string& name) { show(slide_items, name); }
  void pressIngredient(const std::string& name) {
    showIngredient(name);
    press(slide_items, name);
  }
  // The bun strip, from the bun button at the ingredient strip's right end.
  void openBunStrip() {
    pressIngredient("bun_item");
    h.frames(1);
  }
  // Bun top `number` (1 to 7), the bun strip opened first unless it is.
  void chooseBun(int number) {
    if (!display_burgeritems->isVisible() || display_burgeritems->getPositionY() != 60)
      openBunStrip();
    const std::string name = "bun_choice_items" + std::to_string(number - 1);
    show(display_burgeritems, name);
    press(display_burgeritems, name);
    h.frames(1);
  }
  // Decoration choice `number` (0 to 7); the decoration button opens the strip at its start.
  void chooseDecoration(int number) {
    pressTop("decoration");
    h.frames(1);
    const std::string name = "decoration_choice_items" + std::to_string(number);
    show(slide_display_decoration, name);
    press(slide_display_decoration, name);
    h.frames(1);
  }
  // A touch down on the close mark.
  void closeStrips() {
    h.tap(737, 770);
    h.frames(1);
  }
  void done() {
    pressTop("done");
    h.frames(1);
  }
  // Flings the open strip (its row at height `y`) to its right or left end and waits until it
  // rests there; the finger lifts below the buttons.
  void fling(float y, bool to_right_end) {
    if (to_right_end)
      h.drag(700, y, 100, 700, 5);
    else
      h.drag(100, y, 700, 700, 5);
    h.wait(2);
  }
};

inline void expectAt(engine::Vec2 p, float x, float y, const std::string& what) {
  EXPECT_FLOAT_EQ(p.x, x) << what;
  EXPECT_FLOAT_EQ(p.y, y) << what;
}
