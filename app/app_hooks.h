#pragma once

#include "engine/platform/game_hooks.h"

namespace app {

// The game as the platform starts it: the renderer-initialisation entry, the host's native
// methods and the host methods a desktop or headless host registers (each traced).
engine::platform::GameHooks hooks();

}  // namespace app
