#pragma once

#include "engine/platform/game_hooks.h"

namespace programs {

// The game as the phone's module carries it: the game's own hooks, its analytics hits sent.
engine::platform::GameHooks moduleHooks();

}  // namespace programs
