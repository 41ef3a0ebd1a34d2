#pragma once

// A game of one probe layer (touches and the back key written into `journal`), started by
// the platform's first surface: what the session and driver tests run.

#include <gtest/gtest.h>

#include "engine/platform/game_hooks.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/scene.h"
#include "tests/unit/scene/probe_layer.h"

namespace engine::testing {

class ProbeGameTest : public ::testing::Test {
 protected:
  platform::GameHooks probeGame() {
    platform::GameHooks hooks;
    hooks.surface_created = [this](int w, int h) {
      View::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
      Director& d = Director::instance();
      d.setOpenGLView(&View::instance());
      Scene* scene = Scene::create();
      ProbeLayer* layer = ProbeLayer::standard("P", &journal);
      layer->setKeypadEnabled(true);
      scene->addChild(layer);
      d.runWithScene(scene);
    };
    return hooks;
  }

  ProbeLayer::Journal journal;
};

}  // namespace engine::testing
