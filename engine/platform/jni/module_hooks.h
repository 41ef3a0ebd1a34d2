#pragma once

#include "engine/platform/game_hooks.h"

namespace engine::jni {

// The game that the JNI module carries. Declared here and defined by the module's one
// game-side file, so the JNI border calls the game without naming it.
platform::GameHooks moduleHooks();

}  // namespace engine::jni
