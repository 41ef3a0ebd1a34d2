#pragma once

#include <type_traits>

#include "engine/scene/scene.h"

// What every scene class shares without writing it: `T::create()` builds and initialises the
// layer (autoreleased; null when its initialiser fails), `T::scene()` wraps a new one in a new
// engine scene (an empty scene when the layer cannot be built), and `call(&T::method)` turns a
// member function into a button or action call-back bound to this scene. A scene class reads
//   class burgerscene2 : public SceneClass<burgerscene2, GameScene> { ... };
template <class T, class Base>
class SceneClass : public Base {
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

 protected:
  // A call-back of `method`, which takes the sender or nothing. The scene owns the nodes that
  // keep the call-back, so `this` outlives it.
  // The choice is made outside the call-backs: a branch inside a generic lambda that does not
  // depend on its parameters is checked by some compilers (clang 14) even when discarded.
  template <class Method>
  auto call(Method method) {
    T* self = static_cast<T*>(this);
    if constexpr (std::is_invocable_v<Method, T*>)
      return [self, method](auto*...) { (self->*method)(); };
    else
      return [self, method](auto*... sender) { (self->*method)(sender...); };
  }
};
