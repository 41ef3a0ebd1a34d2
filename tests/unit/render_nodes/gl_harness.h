#pragma once

#include <functional>
#include <memory>

#include "engine/assets/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/scene.h"
#include "tests/support/test_harness.h"

namespace engine::test {

// The harness drawing through its own surfaceless context on a small frame (96 x 128 unless
// asked), running the
// scene that `make` builds once the first surface exists. A re-created surface does what the
// game does: the frame takes the new size and every texture is read again from its file.
inline std::unique_ptr<TestHarness> glHarness(std::function<Scene*()> make,
                                              bool message_box = false,
                                              Size frame = Size(96, 128)) {
  platform::GameHooks hooks;
  hooks.surface_created = [make = std::move(make)](int w, int h) {
    View::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
    Director& d = Director::instance();
    if (d.getOpenGLView()) {
      TextureCache::instance().reloadAllTextures();
      return;
    }
    d.setOpenGLView(&View::instance());
    d.runWithScene(make());
  };
  platform::HarnessOptions options;
  options.frame = frame;
  options.assets = ORVANE_ASSET_DIR;
  options.gl = true;
  options.message_box_overlay = message_box;
  auto harness = std::make_unique<TestHarness>(std::move(hooks), options);
  harness->start();
  return harness;
}

}  // namespace engine::test
