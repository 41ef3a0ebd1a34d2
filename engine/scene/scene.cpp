#include "engine/scene/scene.h"

#include "engine/assets/texture_cache.h"
#include "engine/scene/layer.h"

namespace engine {

Scene* Scene::create() {
  // What is built next is this scene: its pictures gather on a page of their own, which goes
  // with the scene.
  TextureCache::instance().startNewPage();
  return autoreleased(new Scene());
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  fillStage();
}

Node* Scene::mainLayer() const {
  for (Node* c : getChildren())
    if (dynamic_cast<Layer*>(c)) return c;
  return nullptr;
}

}  // namespace engine
