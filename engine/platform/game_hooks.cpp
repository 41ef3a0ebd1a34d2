/*
 * Fills the registry before installing it; without a host_methods hook the installed registry is
 * left empty.
 */
#include "engine/platform/game_hooks.h"

#include <memory>

#include "engine/runtime/host_calls.h"

namespace engine::platform {

void installHostMethods(const GameHooks& hooks) {
  auto registry = std::make_unique<host::Registry>();
  if (hooks.host_methods) hooks.host_methods(*registry);
  host::setBackend(std::move(registry));
}

}  // namespace engine::platform
