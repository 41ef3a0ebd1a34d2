// How each step gives way to the next: the next step's scene slides in over it from its own
// edge for its own time, and then runs alone.
#include "kit/scene_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "tests/support/game_fixture.h"

namespace {

class SceneFlowTest : public GameTest {
 protected:
  engine::TransitionMoveIn* transition() const {
    return dynamic_cast<engine::TransitionMoveIn*>(engine::Director::instance().getRunningScene());
  }
};

TEST_F(SceneFlowTest, EachStepSlidesTheNextInFromItsEdgeForItsTime) {
  struct Move {
    int step;
    const char* next;
    float from_x;  // where the next scene starts: off the left edge or off the right one
    float seconds;
  };
  const Move moves[] = {
      {1, "burgerscene2", -768, 1.0f},
      {2, "burgerscene3", 768, 0.8f},
      {3, "burgerscene4", 768, 1.0f},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE("after step " + std::to_string(m.step));
    openStep(m.step);
    h.frames(1);
    moveOnFrom(m.step);
    h.frames(1);
    engine::TransitionMoveIn* t = transition();
    ASSERT_NE(t, nullptr);
    // One frame in, the scene has come 1/60 s of the way from its edge.
    const float first_x = t->incoming()->getPositionX();
    EXPECT_NEAR(first_x, m.from_x * (1 - 1 / (60 * m.seconds)), 0.5f);
    int frames = 1;
    while (transition() && frames < 600) {
      const float x = transition()->incoming()->getPositionX();
      EXPECT_LE(std::abs(x), std::abs(m.from_x)) << "frame " << frames;
      EXPECT_GE(x * m.from_x, 0) << "on the other side at frame " << frames;
      h.frames(1);
      ++frames;
    }
    EXPECT_NEAR(frames, m.seconds * 60, 1.5) << "frames of the slide";
    EXPECT_EQ(layerType(), m.next);
  }
}

}  // namespace
