// Surfaces lost and re-created on the real GL path: a re-creation that fails (an impossible
// size) leaves the game running undrawn, and the next good surface brings drawing back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/scene.h"
#include "tests/support/test_harness.h"

namespace engine::testing {
namespace {

constexpr Color4B kBlue{40, 120, 200, 255};

// One blue layer, started by the first surface; later surfaces change only the frame size.
std::unique_ptr<TestHarness> blueGame() {
  platform::GameHooks hooks;
  hooks.surface_created = [](int w, int h) {
    View::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
    Director& d = Director::instance();
    if (d.getOpenGLView()) return;
    d.setOpenGLView(&View::instance());
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kBlue, 768, 1024));
    d.runWithScene(scene);
  };
  platform::HarnessOptions options;
  options.frame = Size(48, 64);
  options.assets = ORVANE_ASSET_DIR;
  options.gl = true;
  auto h = std::make_unique<TestHarness>(std::move(hooks), options);
  h->start();
  h->frames(1);
  return h;
}

bool showsBlue(TestHarness& h, int width, int height) {
  const Image shot = h.capture();
  if (shot.width() != width || shot.height() != height) return false;
  const uint8_t* p = shot.pixel(width / 2, height / 2);
  return p[0] == kBlue.r && p[1] == kBlue.g && p[2] == kBlue.b;
}

TEST(SurfaceRecreation, AFailedSurfaceStopsDrawingUntilTheNextGoodOne) {
  struct Bad {
    int width, height;
  };
  for (const Bad bad : {Bad{0, 0}, Bad{100000, 100000}, Bad{-3, 64}}) {
    SCOPED_TRACE(std::to_string(bad.width) + "x" + std::to_string(bad.height));
    auto h = blueGame();
    if (!h->drawing()) GTEST_SKIP() << "no surfaceless GLES 2 context";
    ASSERT_TRUE(showsBlue(*h, 48, 64));

    h->surface(bad.width, bad.height);
    h->frames(1);
    EXPECT_FALSE(h->drawing());
    EXPECT_FALSE(h->shot("lost.png"));
    EXPECT_TRUE(h->capture().empty());

    h->surface(40, 56);
    h->frames(1);
    EXPECT_TRUE(h->drawing());
    EXPECT_TRUE(showsBlue(*h, 40, 56));
    EXPECT_TRUE(h->shot("back.png"));
    // The scene lived through it: it started once.
    int starts = 0;
    for (const std::string& line : h->lines()) starts += line.rfind("scene: ", 0) == 0;
    EXPECT_EQ(starts, 1);
  }
}

}  // namespace
}  // namespace engine::testing
