#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "engine/assets/image.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "globals/globals.h"
#include "tests/support/test_harness.h"

// Harness options for the game: the real assets (or another folder), a fresh data folder
// unless one is named, a frame of the design's size unless another is.
inline engine::platform::HarnessOptions gameOptions(bool gl = false,
                                                    const std::string& assets = ORVANE_ASSET_DIR,
                                                    const std::string& data = "",
                                                    engine::Size frame = {768, 1024}) {
  engine::platform::HarnessOptions o;
  o.assets = assets;
  o.data = data;
  o.gl = gl;
  o.frame = frame;
  return o;
}

// The game from its launch, through the harness with the real assets (or another asset
// folder) and a fresh data folder; started by SetUp unless a test's own SetUp says otherwise.
class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(bool gl = false, const std::string& assets = ORVANE_ASSET_DIR,
                    const std::string& data = "", engine::Size frame = {768, 1024})
      : h(app::hooks(), gameOptions(gl, assets, data, frame)) {}
  void SetUp() override { startGame(); }
  // The host's first surface, and the frame that shows the splash.
  void startGame() {
    h.start();
    h.frames(1);
  }

  // The running scene's layer (the game's scene class).
  engine::Node* layer() const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    return s ? s->mainLayer() : nullptr;
  }
  std::string layerType() const { return layer() ? layer()->typeName() : "none"; }
  // The layer of class `type` of the running scene, also while it slides out under the next
  // one; null when there is none.
  engine::Node* layerOfType(const std::string& type) const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionMoveIn*>(s)) s = t->outgoing();
    if (!s) return nullptr;
    for (engine::Node* child : s->getChildren())
      if (child->typeName() == type) return child;
    return nullptr;
  }
  // Splash -> menu (a lift on the play sign).
  void openMenu() {
    h.tap(398, 177);
    h.frames(1);
    ASSERT_EQ(layerType(), "HelloWorld");
  }
  // Splash -> menu -> step 1 (a touch down on the start sign).
  void openStepOne() {
    openMenu();
    h.down(575, 302);
    h.up(575, 302);
    h.frames(1);
    ASSERT_EQ(layerType(), "burgerscene1");
  }
  // The picture the running scene's sound button shows.
  std::string soundPicture() const {
    engine::Node* menu = layer()->getChildByName("sound_menu");
    auto* item =
        menu ? dynamic_cast<engine::ImageMenuItem*>(menu->getChildByName("sound_item")) : nullptr;
    return item && item->getNormalImage() ? item->getNormalImage()->textureName() : "none";
  }
  // Trace lines from `from` on; the first one absent is named.
  ::testing::AssertionResult inOrder(const std::vector<std::string>& want, int from = 0) const {
    std::string missing;
    if (h.inOrder(want, from, &missing)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing, in order: " << missing;
  }
  int mark() const { return static_cast<int>(h.lines().size()); }
  bool anyAfter(const std::string& prefix, int from) const {
    for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
      if (h.lines()[i].rfind(prefix, 0) == 0) return true;
    return false;
  }

  // Draws the current frame twice (the first uploads pictures new to it) and returns the
  // draw calls of the second; 0 without a drawing context.
  int drawCallsOfADrawnFrame() {
    for (int frame = 0; frame < 2; ++frame) {
      // The whole frame, as a screen that kept nothing draws it.
      h.redrawWhole();
      if (h.capture().empty()) return 0;
    }
    return engine::Renderer::current()->drawCallsLastFrame();
  }

  TestHarness h;
};
