#pragma once

#include "tests/support/game_fixture.h"

// The game through the harness for the host-bridge tests: each test starts it with
// `start()` once it has set up what the start must see (the analytics endpoint).
class BridgeTest : public GameTest {
 protected:
  void SetUp() override {}
  void start() { startGame(); }
};
