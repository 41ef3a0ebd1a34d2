#pragma once

#include "engine/platform/game_hooks.h"

namespace programs {

// The game as the desktop programs carry it (the window and the headless runner). A desktop
// run is a developer's, a test's or a curious player's, not a phone's: its analytics hits stay
// on this machine unless its user names the host they are for (`analytics_host`, the
// environment's ORVANE_ANALYTICS_HOST; null when unset, and an empty one is a closed local
// port). A withheld hit is traced as it would be sent and fails, "not sent", without a
// connection. The phone's module keeps the game's hooks as they are, and sends.
engine::platform::GameHooks desktopHooks(const char* analytics_host);

}  // namespace programs
