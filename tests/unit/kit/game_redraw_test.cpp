// The game's own scenes drawn as a screen that keeps its pixels draws them: a still scene
// draws nothing, a view-scale animation and a scene change redraw the whole frame, and the
// board redraws only around what moves.
#include <gtest/gtest.h>

#include "engine/render/gl_renderer.h"
#include "tests/support/game_fixture.h"

namespace {

class GameRedrawTest : public GameTest {
 protected:
  GameRedrawTest() : GameTest(true) {}
  void SetUp() override {
    GameTest::SetUp();
    if (!h.drawing()) GTEST_SKIP() << "no drawing context";
  }
  engine::GlRenderer& renderer() {
    return *static_cast<engine::GlRenderer*>(engine::Renderer::current());
  }
  // Draws the frame as the game would show it next; what it redrew.
  engine::DamageTracker::Damage drawn() {
    EXPECT_FALSE(h.capture().empty());
    return renderer().redrawnLastFrame();
  }
};

TEST_F(GameRedrawTest, AStillSceneDrawsNothingAndAViewScaleOrASceneChangeRedrawsItWhole) {
  drawn();
  h.frames(5);
  EXPECT_TRUE(drawn().none()) << "the splash stands still";
  EXPECT_EQ(renderer().drawCallsLastFrame(), 0);

  openMenu();
  EXPECT_TRUE(drawn().whole) << "another scene";

  ASSERT_TRUE(h.native("ScaleMyView", "90"));
  for (int frame = 0; frame < 3; ++frame) {
    h.frames(4);
    EXPECT_TRUE(drawn().whole) << "frame " << frame << " of the view scale";
  }
  h.wait(1);
  drawn();
  EXPECT_FALSE(drawn().whole) << "once it has shrunk, only the pulsing sign";
}

TEST_F(GameRedrawTest, TheBoardRedrawsOnlyAroundWhatMoves) {
  openStepOne();
  h.wait(3);
  drawn();
  for (int frame = 0; frame < 5; ++frame) {
    h.frames(2);
    const engine::DamageTracker::Damage d = drawn();
    ASSERT_FALSE(d.whole) << "frame " << frame;
    long area = 0;
    for (const auto& b : d.boxes) area += b.area();
    EXPECT_GT(area, 0) << "the arrow bounces";
    EXPECT_LT(area, 768 * 1024 / 10) << "frame " << frame;
    EXPECT_LE(renderer().drawCallsLastFrame(), 3);
  }
}

}  // namespace
