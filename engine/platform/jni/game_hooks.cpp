/*
 * Passes the hooks from app::hooks() on to the JNI layer.
 */
#include "engine/platform/jni/game_hooks.h"

#include "app/app_hooks.h"

namespace engine::jni {

platform::GameHooks gameHooks() { return app::hooks(); }

}  // namespace engine::jni
