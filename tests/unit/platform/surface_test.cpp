// Surfaces on the real GL path: a re-creation that fails (an impossible size) leaves the game
// running undrawn, and the next good surface brings drawing back; a session shows a frame only
// when it drew one, and draws whole frames on a screen that may not have kept its pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/action/move_to.h"
#include "engine/platform/game_session.h"
#include "engine/platform/headless/egl_context.h"
#include "engine/render/gl_renderer.h"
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

// The headless screen, saying the age a window's buffer would have, and counting its swaps.
class CountedSurface : public platform::Surface {
 public:
  CountedSurface(std::unique_ptr<EglContext> screen, int age, int* swaps)
      : screen_(std::move(screen)), age_(age), swaps_(swaps) {}
  int width() const override { return screen_->width(); }
  int height() const override { return screen_->height(); }
  unsigned screenFramebuffer() const override { return screen_->screenFramebuffer(); }
  void swap() override {
    ++*swaps_;
    screen_->swap();
  }
  int bufferAge() override { return age_; }

 private:
  std::unique_ptr<EglContext> screen_;
  int age_;
  int* swaps_;
};

// A blue layer under a square that moves once `moving` says so, drawn every frame.
TEST(SurfaceFrames, OnlyFramesDrawnAreShownAndAScreenOfUnknownAgeGetsWholeFrames) {
  for (const int age : {1, 0}) {
    SCOPED_TRACE("buffer age " + std::to_string(age));
    std::unique_ptr<EglContext> screen = EglContext::create(48, 64);
    if (!screen) GTEST_SKIP() << "no surfaceless GLES 2 context";
    ColorLayer* square = nullptr;
    platform::GameHooks hooks;
    hooks.surface_created = [&square](int w, int h) {
      View::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
      Director& d = Director::instance();
      d.setOpenGLView(&View::instance());
      Scene* scene = Scene::create();
      scene->addChild(ColorLayer::create(kBlue, 768, 1024));
      square = ColorLayer::create(Color4B{255, 0, 0, 255}, 64, 64);
      scene->addChild(square);
      d.runWithScene(scene);
    };
    int swaps = 0;
    platform::SessionOptions options;
    options.draw_every_frame = true;
    platform::GameSession session(std::move(hooks),
                                  std::make_unique<CountedSurface>(std::move(screen), age, &swaps),
                                  options);
    session.surfaceCreated(48, 64);
    auto& renderer = *static_cast<GlRenderer*>(Renderer::current());
    for (int i = 0; i < 3; ++i) session.step();
    EXPECT_EQ(swaps, 1) << "the first frame only: the others changed nothing";
    EXPECT_FALSE(session.frameChanged());
    EXPECT_EQ(renderer.drawCallsLastFrame(), 0);

    square->runAction(MoveTo::create(1, Vec2(600, 0)));
    for (int i = 0; i < 3; ++i) {
      session.step();
      EXPECT_TRUE(session.frameChanged());
      EXPECT_EQ(renderer.redrawnLastFrame().whole, age == 0) << "frame " << i;
    }
    EXPECT_EQ(swaps, 4);

    square->stopAllActions();
    session.step();
    session.step();
    EXPECT_EQ(swaps, 4) << "stopped where the last frame shows it: nothing more";
    // A read-back of a screen of unknown age draws it whole, changed or not.
    const Image shot = session.capture();
    EXPECT_EQ(renderer.redrawnLastFrame().whole, age == 0);
    ASSERT_EQ(shot.width(), 48);
    const uint8_t* p = shot.pixel(47, 0);
    EXPECT_EQ(p[2], kBlue.b);
  }
}

}  // namespace
}  // namespace engine::testing
