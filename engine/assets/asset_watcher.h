#pragma once

namespace engine {

class AtlasPage;
class Texture;

// Hears that a picture or an atlas page goes for good, so that whoever keeps something of its
// own for it (the renderer, its GPU copy) lets that go too. The assets keep nothing of their
// watchers' state; a watcher registers for as long as it lives.
class AssetWatcher {
 public:
  virtual void textureGone(const Texture* texture) = 0;
  virtual void pageGone(const AtlasPage* page) = 0;

  static void watch(AssetWatcher* watcher);
  static void unwatch(AssetWatcher* watcher);
  // Called by the assets as they are destroyed.
  static void tellTextureGone(const Texture* texture);
  static void tellPageGone(const AtlasPage* page);

 protected:
  ~AssetWatcher() = default;
};

}  // namespace engine
