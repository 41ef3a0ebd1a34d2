#pragma once

#include "engine/platform/harness/harness.h"

namespace engine::jni {

// The game that the JNI module carries: its renderer-initialisation entry and the native
// methods the host may call. Defined by the module's one game-facing file, so the JNI layer
// itself knows no game code.
platform::GameHooks gameHooks();

}  // namespace engine::jni
