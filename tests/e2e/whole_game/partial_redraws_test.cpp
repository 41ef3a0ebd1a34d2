// The built-in playthrough drawn frame by frame as a screen that keeps its pixels draws it
// (only what changed): at each of the demo's pictures the screen is the whole frame drawn
// afresh, pixel for pixel, and the burger's saved picture is that of a run drawn whole;
// every frame keeps to the draw-call budget; still frames draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/core/ref_ptr.h"
#include "engine/platform/runner/script.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/node.h"
#include "tests/support/test_harness.h"

namespace {

// After each drawn frame: its draw calls against the budget (three, four while a transition
// shows two scenes), and whether it drew at all.
class FrameWatch {
 public:
  FrameWatch() : probe_(engine::Node::create()) {
    // Updates run before the frame is drawn: they see the frame before.
    engine::Director::instance().scheduler().scheduleUpdate(
        probe_.get(), [this](float) { look(); }, false);
  }
  ~FrameWatch() { engine::Director::instance().scheduler().unscheduleUpdate(probe_.get()); }
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  void look() {
    auto* r = dynamic_cast<engine::GlRenderer*>(engine::Renderer::current());
    const bool transition =
        dynamic_cast<engine::TransitionMoveIn*>(engine::Director::instance().getRunningScene());
    if (r && frames++ > 0) {
      const int calls = r->drawCallsLastFrame();
      if (calls > (was_transition_ || transition ? 4 : 3)) ++over_budget;
      most_calls = std::max(most_calls, calls);
      if (!r->lastFrameDrawn()) ++still;
    }
    was_transition_ = transition;
  }

  int frames = 0, still = 0, over_budget = 0, most_calls = 0;

 private:
  engine::RefPtr<engine::Node> probe_;
  bool was_transition_ = false;
};

int differingPixels(const engine::Image& a, const engine::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      n += std::equal(a.pixel(x, y), a.pixel(x, y) + 4, b.pixel(x, y)) ? 0 : 1;
  return n;
}

// The demo played in a harness of its own that draws every frame, only what changed unless
// `partial` is off; at each of its pictures the screen must be the whole frame drawn afresh.
// Returns the burger's saved picture (drawn into a render target), empty when the run failed.
engine::Image playDrawn(engine::Size frame, bool partial) {
  const std::string data = ::testing::TempDir() + "orvane_partial_redraws";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::Image saved;
  {
    engine::platform::HarnessOptions options;
    options.frame = frame;
    options.data = data;
    options.gl = true;
    options.draw_every_frame = true;
    options.message_box_overlay = true;
    TestHarness h(app::hooks(), options);
    h.start();
    if (!h.drawing()) return saved;
    h.setPartialRedraws(partial);
    FrameWatch watch;

    std::istringstream demo(app::demoScript());
    std::string part, error;
    int pictures = 0;
    auto play = [&] {
      std::istringstream lines(part);
      part.clear();
      return engine::platform::runScript(lines, "demo", h, &error);
    };
    for (std::string line; std::getline(demo, line);) {
      if (line.rfind("shot ", 0) != 0) {
        part += line + "\n";
        continue;
      }
      EXPECT_TRUE(play()) << error;
      SCOPED_TRACE(line);
      const engine::Image partly = h.capture();
      h.redrawWhole();
      const engine::Image whole = h.capture();
      EXPECT_FALSE(whole.empty());
      EXPECT_EQ(differingPixels(partly, whole), 0) << "pixels that differ from the whole frame's";
      ++pictures;
    }
    EXPECT_TRUE(play()) << error;
    EXPECT_GT(pictures, 40);
    EXPECT_EQ(watch.over_budget, 0)
        << "frames over the draw-call budget; most: " << watch.most_calls;
    // The splash and the assembly stand still for seconds.
    if (partial) {
      EXPECT_GT(watch.still, watch.frames / 20) << watch.still << " of " << watch.frames;
    }
    saved.loadPng(data + "/screenshot.png");
  }
  std::filesystem::remove_all(data);
  return saved;
}

// One screen of the design's size and one that scales it by an uneven factor (boxes of
// design units then end inside pixels); the burger's saved picture as a run that draws every
// frame whole saves it.
TEST(PartialRedraws, EveryDemoPictureAndTheSavedBurgerAreThoseOfWholeFrames) {
  engine::Image saved;
  for (const engine::Size frame : {engine::Size(768, 1024), engine::Size(300, 400)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + " x " +
                 std::to_string(static_cast<int>(frame.height)));
    saved = playDrawn(frame, true);
    if (saved.empty() && !::testing::Test::HasFailure()) GTEST_SKIP() << "no drawing context";
  }
  const engine::Image whole = playDrawn(engine::Size(300, 400), false);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(differingPixels(saved, whole), 0) << "pixels of the saved burger that differ";
}

}  // namespace
