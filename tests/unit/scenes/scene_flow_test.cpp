// Where the scenes go: the moves they ask for through kit/scene_flow.h are the shell's,
// installed at launch; without them a move only says so and the scene stays.
#include "kit/scene_flow.h"

#include <string>

#include "app/scene_moves.h"
#include "engine/runtime/director.h"
#include "tests/support/game_fixture.h"

namespace {

class SceneFlowTest : public GameTest {
 protected:
  void TearDown() override { app::installSceneMoves(); }
};

TEST_F(SceneFlowTest, WithoutTheShellsMovesEveryMoveSaysSoAndTheSceneStays) {
  openStepOne();
  const engine::Node* step = layer();
  installSceneFlow(SceneFlow{});
  const struct {
    void (*move)();
    const char* log;
  } cases[] = {
      {[] { openMainMenu(); }, "log: no scene flow: the main menu is not opened"},
      {[] { openStep(2); }, "log: no scene flow: step 2 is not opened"},
      {[] { moveOnFrom(1); }, "log: no scene flow: no move on from step 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    const int from = mark();
    c.move();
    h.frames(1);
    EXPECT_TRUE(inOrder({c.log}, from));
    EXPECT_FALSE(anyAfter("scene: ", from));
    EXPECT_EQ(layer(), step);
  }
}

TEST_F(SceneFlowTest, TheShellsMovesOpenTheStepsAndSlideTheNextIn) {
  openMenu();
  struct Case {
    const char* name;
    void (*move)();
    const char* running;  // the layer running after the move's frame
    bool slides;          // through a move-in transition
  };
  const Case cases[] = {
      {"a step at once", [] { openStep(3); }, "burgerscene3", false},
      {"the next step slides in", [] { moveOnFrom(3); }, "burgerscene4", true},
      {"a fresh step again", [] { openStep(4); }, "burgerscene4", false},
      {"the main menu", [] { openMainMenu(); }, "HelloWorld", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Node* before = layer();
    c.move();
    h.frames(1);
    engine::Scene* running = engine::Director::instance().getRunningScene();
    EXPECT_EQ(dynamic_cast<engine::TransitionMoveIn*>(running) != nullptr, c.slides);
    h.wait(1.1);
    EXPECT_EQ(layerType(), c.running);
    EXPECT_NE(layer(), before);
  }
}

}  // namespace
