#pragma once

#include "engine/scene/scene.h"

// The factory every scene class shares: `T::create()` builds and initialises the layer
// (autoreleased; null when its initialiser fails), `T::scene()` wraps it in a new engine
// scene (an empty scene when the layer cannot be built).
template <class T>
class SceneFactory {
 public:
  static T* create() {
    T* layer = new T();
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }
  static engine::Scene* scene() {
    engine::Scene* s = engine::Scene::create();
    if (T* layer = create()) s->addChild(layer);
    return s;
  }
};
