// Every button of every scene big enough on the screen for a small finger, and the touch areas
// that stand side by side kept apart, measured in the real scenes built in-process with the
// real pictures. A button's touch area is its picture at its scale (the menu tests the item's
// rectangle); a picture that a scene's touch handlers test is its bounding box.
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/runtime/director.h"
#include "engine/scene/menu_item.h"
#include "scenes/burgerscene1.h"
#include "scenes/burgerscene2.h"
#include "scenes/burgerscene3.h"
#include "scenes/burgerscene4.h"
#include "tests/support/game_fixture.h"

namespace {

// Design units: about 9 mm on a phone held upright.
constexpr float kFinger = 100;

// Buttons that share a picture with a button elsewhere, or stand beside another touch area,
// and so stay smaller on one side, with what they keep clear of.
struct Smaller {
  const char* scene;
  const char* button;
  float width, height;
  const char* why;
};

const Smaller kSmaller[] = {
    {"burgerscene1", "home_item", kFinger, 98, "step 3's home picture keeps off its salt bottle"},
    {"burgerscene2", "home_item", kFinger, 98, "step 3's home picture keeps off its salt bottle"},
    {"burgerscene3", "home_item", kFinger, 68, "keeps off the salt bottle (top at 915)"},
    {"burgerscene3", "sound_item", kFinger, 72, "keeps off the third patty and onion (913)"},
    {"burgerscene4", "home_item", kFinger, 98, "step 3's home picture keeps off its salt bottle"},
    {"burgerscene4", "sound_item", kFinger, 78, "step 3's sound picture keeps off its plate"},
    {"burgerscene4", "reset_item", 92, kFinger, "keeps off the home button (to x 123.5)"},
};

struct Scene {
  const char* name;
  int buttons;  // how many the scene has, strip buttons included
};

const Scene kScenes[] = {{"SplashActivity", 0}, {"HelloWorld", 1},   {"burgerscene1", 2},
                         {"burgerscene2", 3},   {"burgerscene3", 3}, {"burgerscene4", 30}};

// Touch areas side by side that must not overlap: a touch in both would go to the one that
// takes it first. `b_at` is where the second stands when the first is in use, when that is not
// where the scene builds it.
struct Apart {
  const char* scene;
  const char* a;
  const char* b;
  bool moved;
  engine::Vec2 b_at;
};

const Apart kApart[] = {
    {"burgerscene1", "home_item", "sound_item", false, {}},
    {"burgerscene2", "home_item", "sound_item", false, {}},
    {"burgerscene3", "home_item", "salt_bottle", false, {}},
    {"burgerscene3", "home_item", "pepper_bottle", false, {}},
    {"burgerscene3", "sound_item", "small_tikki3", false, {}},
    // The onion pieces come onto the plate after the third patty.
    {"burgerscene3", "sound_item", "small_onion3", true, {641, 873}},
    {"burgerscene4", "home_item", "reset_item", false, {}},
    {"burgerscene4", "reset_item", "done_item", false, {}},
    {"burgerscene4", "done_item", "background_item", false, {}},
    {"burgerscene4", "background_item", "decoration_item", false, {}},
    {"burgerscene4", "decoration_item", "sound_item", false, {}},
    // The close mark comes to its place when a strip opens.
    {"burgerscene4", "sound_item", "close_button", true, {737, 770}},
};

engine::Node* findNamed(engine::Node* node, const std::string& name) {
  if (!node) return nullptr;
  if (node->getName() == name) return node;
  for (engine::Node* child : node->getChildren())
    if (engine::Node* found = findNamed(child, name)) return found;
  return nullptr;
}

engine::Rect onScreen(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  return node->nodeToWorldTransform().apply(engine::Rect(0, 0, s.width, s.height));
}

void collectButtons(engine::Node* node, std::vector<engine::MenuItem*>& out) {
  if (auto* item = dynamic_cast<engine::MenuItem*>(node)) out.push_back(item);
  for (engine::Node* child : node->getChildren()) collectButtons(child, out);
}

// The scenes are opened in the game's order: the splash runs from the start, the menu opens
// from it, and each step replaces the scene before it.
class TouchTargets : public GameTest {
 protected:
  void open(const std::string& scene) {
    if (scene == "SplashActivity") return;
    if (scene == "HelloWorld") return openMenu();
    engine::Scene* next = scene == "burgerscene1"   ? burgerscene1::scene()
                          : scene == "burgerscene2" ? burgerscene2::scene()
                          : scene == "burgerscene3" ? burgerscene3::scene()
                                                    : burgerscene4::scene();
    engine::Director::instance().replaceScene(next);
    h.frames(1);
    ASSERT_EQ(layerType(), scene);
  }
};

TEST_F(TouchTargets, EveryButtonIsAFingerWideOrAsWideAsItsNeighboursLeaveRoomFor) {
  for (const Scene& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    open(scene.name);
    std::vector<engine::MenuItem*> buttons;
    collectButtons(layer(), buttons);
    EXPECT_EQ(static_cast<int>(buttons.size()), scene.buttons);
    for (const engine::MenuItem* button : buttons) {
      float width = kFinger, height = kFinger;
      for (const Smaller& s : kSmaller) {
        if (s.scene == std::string(scene.name) && s.button == button->getName()) {
          width = s.width;
          height = s.height;
        }
      }
      const engine::Rect area = onScreen(button);
      EXPECT_GE(area.size.width, width) << button->getName();
      EXPECT_GE(area.size.height, height) << button->getName();
    }
  }
}

TEST_F(TouchTargets, AreasSideBySideStayApart) {
  std::string opened;
  for (const Apart& pair : kApart) {
    SCOPED_TRACE(std::string(pair.scene) + ": " + pair.a + " and " + pair.b);
    if (opened != pair.scene) {
      open(pair.scene);
      opened = pair.scene;
    }
    engine::Node* a = findNamed(layer(), pair.a);
    engine::Node* b = findNamed(layer(), pair.b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    if (pair.moved) b->setPosition(pair.b_at);
    // Edges count: a touch on a shared edge would be in both.
    EXPECT_FALSE(onScreen(a).intersectsRect(onScreen(b)));
  }
}

// The close mark comes with the bun strip, whose buttons stand at their start under it: its
// touch area stays narrower than a finger so that it keeps off the third.
TEST_F(TouchTargets, TheCloseMarkKeepsOffTheBunStripsButtons) {
  open("burgerscene4");
  auto* bun = dynamic_cast<engine::MenuItem*>(findNamed(layer(), "bun_item"));
  ASSERT_NE(bun, nullptr);
  bun->activate();
  h.frames(1);
  engine::Node* close = findNamed(layer(), "close_button");
  ASSERT_NE(close, nullptr);
  EXPECT_GE(onScreen(close).size.height, kFinger);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::Node* button = findNamed(layer(), "bun_choice_items" + std::to_string(i));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(onScreen(close).intersectsRect(onScreen(button)));
  }
}

}  // namespace
