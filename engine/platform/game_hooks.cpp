/*
 * Looks up a game's native methods and keys by linear search, and passes its host methods to the
 * host-call back end through a registry.
 */
#include "engine/platform/game_hooks.h"

#include <memory>

#include "engine/runtime/host_calls.h"

namespace engine::platform {

std::unique_ptr<host::Registry> hostRegistry(const GameHooks& hooks) {
  auto registry = std::make_unique<host::Registry>();
  if (hooks.host_methods) hooks.host_methods(*registry);
  return registry;
}

void installHostMethods(const GameHooks& hooks) { host::setBackend(hostRegistry(hooks)); }

const NativeMethod* findNative(const GameHooks& hooks, const std::string& name) {
  // The result points into `hooks`, so it must not outlive it; the first of two equal names wins.
  for (const NativeMethod& n : hooks.natives)
    if (n.name == name) return &n;
  return nullptr;
}

const GameKey* findKey(const GameHooks& hooks, char key) {
  for (const GameKey& k : hooks.keys)
    if (k.key == key) return &k;
  return nullptr;
}

}  // namespace engine::platform
