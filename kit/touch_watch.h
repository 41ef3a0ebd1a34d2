#pragma once

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/touch.h"

// A listener to a stage's touches that takes nothing from anyone: a targeted handler that never
// swallows, registered by whoever made it (TouchHandlers) and part of no scene, so it draws
// nothing, is in no dump and leaves every other handler's touches as they were. `began`
// answers whether to follow the touch (its end then comes to `ended`).
class TouchWatch : public engine::Layer {
 public:
  struct Calls {
    std::function<bool(engine::Touch*)> began;
    std::function<void(engine::Touch*)> ended;      // a touch followed lifts
    std::function<void(engine::Touch*)> cancelled;  // a touch followed is cancelled
  };
  // Autoreleased; the dispatcher retains it while it is registered.
  static TouchWatch* create(Calls calls);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

 private:
  explicit TouchWatch(Calls calls) : calls_(std::move(calls)) {}
  Calls calls_;
};
