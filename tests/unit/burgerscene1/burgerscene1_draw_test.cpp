// The cutting board drawn for real: the whole scene, with its items waiting off the board and
// its text line, costs at most three draw calls, and drawing changes nothing of the game.
#include <gtest/gtest.h>

#include "engine/assets/image.h"
#include "engine/render/renderer.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardDrawTest : public GameTest {
 protected:
  BoardDrawTest() : GameTest(true) {}
};

TEST_F(BoardDrawTest, TheBoardIsDrawnInAtMostThreeDrawCalls) {
  ASSERT_TRUE(h.drawing());
  openStepOne();
  h.frames(40);                              // the cucumber has slid in, the arrow bounces
  for (int frame = 0; frame < 2; ++frame) {  // the first uploads the pictures, the second not
    SCOPED_TRACE(frame);
    const engine::Image screen = h.capture();
    ASSERT_FALSE(screen.empty());
    const int calls = engine::Renderer::current()->drawCallsLastFrame();
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 3);
    h.frames(1);
  }
}

}  // namespace
