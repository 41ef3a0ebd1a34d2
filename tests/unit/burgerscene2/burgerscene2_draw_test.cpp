// The bowl drawn for real in a process of its own (each test runs in one), as a first game
// draws it: every frame of the playthrough from the splash until the mixer has run a while,
// the board's slide out included, in at most three draw calls. Pages are new in a first game
// (a game played before in the process leaves its pictures placed), so this is where a scene
// and the one before it may sit on different pages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/demo_script.h"
#include "engine/platform/runner/script.h"
#include "engine/render/renderer.h"
#include "tests/support/game_fixture.h"

namespace {

class BowlDrawTest : public GameTest {
 protected:
  BowlDrawTest() : GameTest(true) {}
};

TEST_F(BowlDrawTest, EveryFrameOfAFirstGameUpToTheMixingTakesAtMostThreeDrawCalls) {
  ASSERT_TRUE(h.drawing());
  std::istringstream demo(app::demoScript());
  int frames = 0, over = 0, worst = 0;
  auto frame = [&] {
    ASSERT_FALSE(h.capture().empty());
    const int calls = engine::Renderer::current()->drawCallsLastFrame();
    worst = std::max(worst, calls);
    if (calls > 3) ++over;
    ++frames;
    h.frames(1);
  };
  bool mixing = false;
  for (std::string line; std::getline(demo, line);) {
    if (line.rfind("shot ", 0) == 0) {
      if (line == "shot demo_2h_mixing.png") mixing = true;
      if (mixing) break;
      continue;
    }
    std::istringstream words(line);
    std::string command;
    double amount = 0;
    words >> command >> amount;
    if (command == "wait" || command == "frames") {
      const long n = command == "wait" ? std::lround(amount * 60) : std::lround(amount);
      for (long i = 0; i < n; ++i) frame();
      continue;
    }
    std::istringstream one(line);
    std::string error;
    ASSERT_TRUE(engine::platform::runScript(one, "demo", h, &error)) << error;
  }
  ASSERT_TRUE(mixing);
  ASSERT_EQ(layerType(), "burgerscene2");
  for (int i = 0; i < 120; ++i) frame();  // the mixer runs
  EXPECT_EQ(over, 0) << "of " << frames << " frames; the most: " << worst;
}

}  // namespace
