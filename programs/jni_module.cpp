// The game that the JNI module carries: the one place where the module names game code.
#include "app/app_hooks.h"
#include "engine/platform/jni/module_hooks.h"

namespace engine::jni {

platform::GameHooks moduleHooks() { return app::hooks(); }

}  // namespace engine::jni
