#pragma once

#include "engine/platform/game_hooks.h"

namespace app {

// The game as the platform starts it: the renderer-initialisation entry, the host's native
// methods, the window's key for the voice, the host methods a desktop or headless host
// registers (each traced), and what a platform shows of the game: the program's name, the
// window's title, the font.
engine::platform::GameHooks hooks();

}  // namespace app
