#pragma once

#include "engine/platform/game_hooks.h"

namespace programs {

// The game as the page carries it: the game's hooks, its analytics hits withheld as a desktop
// run withholds them by default (each traced as it would be sent, and failing "not sent"
// without leaving the page).
engine::platform::GameHooks webHooks();

}  // namespace programs
