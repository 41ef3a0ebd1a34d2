#pragma once

#include "engine/platform/game_hooks.h"

namespace engine::platform {

// The game program: parses the command line, then plays the game in a window, or headless
// through a script or the built-in demo. Returns the process exit code (0 ok or `--help`,
// 1 a script or run failed, 2 bad command line).
int runProgram(int argc, char** argv, GameHooks hooks);

}  // namespace engine::platform
