/*
 * Passes the game's hooks on unchanged, so their own sending settings stand.
 */
#include "programs/module_hooks.h"

#include "app/app_hooks.h"

namespace programs {

engine::platform::GameHooks moduleHooks() { return app::hooks(); }

}  // namespace programs
