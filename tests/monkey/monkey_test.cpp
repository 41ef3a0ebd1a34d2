// The seeded random player over the whole game without drawing, so that the leak checker
// stays on: a long stretch of game time across every scene, and each scene's path followed
// alone. A fault names its seed; ORVANE_MONKEY_SEED replays it and ORVANE_MONKEY_SCRIPT writes
// the run's moves as a runner script.
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/app_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kSeed = 20240611;

MonkeyOptions options(uint32_t seed) {
  MonkeyOptions o;
  o.seed = monkeySeed(seed);
  if (const char* file = std::getenv("ORVANE_MONKEY_SCRIPT")) o.record = file;
  return o;
}

std::string timeTable(const Monkey& m) {
  std::string s;
  for (const auto& [scene, t] : m.scenes())
    s += "  " + scene + ": " + std::to_string(static_cast<int>(t.seconds)) + " s in " +
         std::to_string(t.visits) + " visits, path taken " + std::to_string(t.nudged) + ", stuck " +
         std::to_string(t.stuck) + "\n";
  return s;
}

TEST(Monkey, TwelveGameMinutesAcrossEveryScene) {
  TestHarness h(app::hooks(), gameOptions());
  Monkey m(h, options(kSeed), gameLimits(ORVANE_ASSET_DIR, false));
  const std::string fault = m.play(12 * 60);
  ASSERT_EQ(fault, "") << m.replay();
  std::printf("%d moves; textures at most %zu; heap at most %zu KB, resident at most %zu MB\n%s",
              m.moves(), m.checks().mostTextures(), m.checks().mostHeap() >> 10,
              m.checks().mostResident() >> 20, timeTable(m).c_str());

  // Every step had real time, not only the menu.
  const auto& scenes = m.scenes();
  for (const char* step : {"burgerscene1", "burgerscene2", "burgerscene3", "burgerscene4"}) {
    const auto it = scenes.find(step);
    ASSERT_NE(it, scenes.end()) << step << " never ran\n" << timeTable(m) << m.replay();
    EXPECT_GE(it->second.seconds, 20) << step << "\n" << timeTable(m);
  }
  EXPECT_EQ(scenes.count("SplashActivity"), 1u) << timeTable(m);
  EXPECT_GE(scenes.at("HelloWorld").visits, 2) << timeTable(m);
}

// Without random moves the paths alone play the whole game, from the splash through every
// step and home again, never stuck: the player's way onward works in every scene.
TEST(Monkey, ThePathsAlonePlayTheWholeGameAndGoHome) {
  TestHarness h(app::hooks(), gameOptions());
  MonkeyOptions o = options(kSeed);
  o.random_moves = false;
  Monkey m(h, o, gameLimits(ORVANE_ASSET_DIR, false));
  std::string fault;
  for (int chunk = 0; chunk < 180 && fault.empty(); ++chunk) {  // up to 15 game minutes
    fault = m.play(5);
    const auto menu = m.scenes().find("HelloWorld");
    if (menu != m.scenes().end() && menu->second.visits >= 2) break;
  }
  ASSERT_EQ(fault, "") << m.replay();
  std::printf("%s", timeTable(m).c_str());
  for (const char* scene : {"SplashActivity", "HelloWorld", "burgerscene1", "burgerscene2",
                            "burgerscene3", "burgerscene4"}) {
    const auto it = m.scenes().find(scene);
    ASSERT_NE(it, m.scenes().end()) << scene << " never ran\n" << timeTable(m);
    EXPECT_EQ(it->second.stuck, 0) << scene << "\n" << timeTable(m);
  }
  EXPECT_EQ(m.scenes().at("HelloWorld").visits, 2) << timeTable(m);
}

}  // namespace
