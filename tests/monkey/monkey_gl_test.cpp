// The seeded random player on the real GL path: a frame drawn every few frames, surfaces
// re-created as real EGL contexts, step 4's pictures drawn into render textures, the in-game
// message box over the scene as a window shows it. Mesa's
// threads upset the leak checker, so this short run has it off; the long run without drawing
// (monkey_test.cpp) keeps it on.
#include <gtest/gtest.h>

#include "app/app_hooks.h"
#include "tests/monkey/monkey.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(MonkeyDrawing, ThreeGameMinutesDrawnEveryTwentyFrames) {
  engine::platform::HarnessOptions o = gameOptions(true);
  o.frame = {384, 512};          // a quarter of the pixels: Mesa is slow on two cores
  o.message_box_overlay = true;  // as a window has it
  TestHarness h(app::hooks(), o);
  if (!h.drawing()) GTEST_SKIP() << "no EGL context on this machine";
  MonkeyOptions mo;
  mo.seed = monkeySeed(7);
  mo.draw_every_frames = 20;
  mo.message_box = true;
  mo.warm_up = 60;
  // Short visits, so that the run reaches the later steps.
  mo.step_play_from = 5;
  mo.step_play_to = 15;
  Monkey m(h, mo, gameLimits(ORVANE_ASSET_DIR, true));
  const std::string fault = m.play(3 * 60);
  ASSERT_EQ(fault, "") << m.replay();
  EXPECT_TRUE(h.drawing());
  for (const char* step : {"burgerscene1", "burgerscene2", "burgerscene3"})
    EXPECT_EQ(m.scenes().count(step), 1u) << step << " never ran";
}

}  // namespace
