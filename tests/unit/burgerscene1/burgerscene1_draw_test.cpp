// The cutting board drawn for real: the whole scene, with its items waiting off the board and
// its text line, costs at most three draw calls.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

class BoardDrawTest : public GameTest {
 protected:
  BoardDrawTest() : GameTest(true) {}
};

TEST_F(BoardDrawTest, TheBoardIsDrawnInAtMostThreeDrawCalls) {
  ASSERT_TRUE(h.drawing());
  openStepOne();
  h.frames(40);  // the cucumber has slid in, the arrow bounces
  const int calls = drawCallsOfADrawnFrame();
  EXPECT_GE(calls, 1);
  EXPECT_LE(calls, 3);
}

}  // namespace
