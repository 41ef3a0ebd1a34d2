#include "engine/assets/asset_watcher.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Never destroyed: pictures held by static objects go during static destruction, after a
// function-local vector would be gone.
std::vector<AssetWatcher*>& watchers() {
  static auto* list = new std::vector<AssetWatcher*>();
  return *list;
}
}  // namespace

void AssetWatcher::watch(AssetWatcher* watcher) {
  if (watcher && std::find(watchers().begin(), watchers().end(), watcher) == watchers().end())
    watchers().push_back(watcher);
}

void AssetWatcher::unwatch(AssetWatcher* watcher) { std::erase(watchers(), watcher); }

void AssetWatcher::tellTextureGone(const Texture* texture) {
  for (AssetWatcher* w : watchers()) w->textureGone(texture);
}

void AssetWatcher::tellPageGone(const AtlasPage* page) {
  for (AssetWatcher* w : watchers()) w->pageGone(page);
}

}  // namespace engine
