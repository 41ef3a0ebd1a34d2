#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "engine/platform/harness/harness.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

// The harness with the real pictures and a fresh data folder.
inline engine::platform::HarnessOptions bridgeOptions() {
  engine::platform::HarnessOptions o;
  o.assets = ORVANE_ASSET_DIR;
  return o;
}

// The game through the harness, for the host-bridge tests.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : h(app::hooks(), bridgeOptions()) {}

  void start() {
    h.start();
    h.frames(1);
  }
  // The running scene's layer (the scene's first child), null before the first scene.
  static engine::Node* layer() {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
  }
  void openMenu() {
    h.tap(398, 177);
    h.frames(1);
  }
  ::testing::AssertionResult inOrder(const std::vector<std::string>& want, int from = 0) const {
    for (const std::string& w : want) {
      const int at = h.find(w, from);
      if (at < 0) return ::testing::AssertionFailure() << "missing, in order: " << w;
      from = at + 1;
    }
    return ::testing::AssertionSuccess();
  }

  engine::platform::Harness h;
};
