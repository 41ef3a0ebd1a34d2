#pragma once

#include "engine/platform/game_hooks.h"

namespace programs {

// The game as the page carries it: the game's hooks, its analytics hits withheld as a desktop
// run withholds them (each traced as it would be sent, and failing "not sent" without leaving
// the page) unless the page's address names the host they are for (`analytics_host`, from
// `?analytics=HOST`; null when absent). The game reads the host itself (web_main.cpp).
engine::platform::GameHooks webHooks(const char* analytics_host);

}  // namespace programs
