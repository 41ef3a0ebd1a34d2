// A driver whose platform ends the session (a window being closed): the frames stop at once
// and stay stopped, and a script ends there without running, or failing on, its later lines.
#include "engine/platform/game_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "tests/unit/platform/platform_fixture.h"

namespace engine::testing {
namespace {

// Its input ends (as a closed window's does) before frame number `frames_until_quit`.
class ClosingDriver : public platform::GameDriver {
 public:
  ClosingDriver(platform::GameHooks hooks, int frames_until_quit) : left_(frames_until_quit) {
    attach(std::make_unique<platform::GameSession>(std::move(hooks), nullptr), Size(768, 1024));
  }
  ~ClosingDriver() override { close(); }

 protected:
  bool pumpInput() override { return left_-- > 0; }

 private:
  int left_;
};

using GameDriverTest = ProbeGameTest;

TEST_F(GameDriverTest, ClosedWindowStopsTheFramesAndEndsTheScript) {
  ClosingDriver game(probeGame(), 4);
  game.start();
  const unsigned long before = Director::instance().frameCount();
  std::istringstream script(
      "frames 3\n"
      "tap 100 100\n"
      "frames 3\n"
      "tap 100 100\n"
      "not a command\n");
  std::string error;
  EXPECT_TRUE(runScript(script, "closing", game, &error)) << error;
  EXPECT_TRUE(game.ended());
  EXPECT_EQ(Director::instance().frameCount() - before, 4u);
  // The first tap reached the scene; nothing after the end did.
  EXPECT_EQ(journal, (ProbeLayer::Journal{"P began 0", "P ended 0"}));

  game.frames(10);
  EXPECT_EQ(Director::instance().frameCount() - before, 4u);
}

}  // namespace
}  // namespace engine::testing
