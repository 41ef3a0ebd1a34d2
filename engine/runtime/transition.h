#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"

namespace engine {

// The new scene slides in from one edge over the old one, which keeps running (its actions
// and timers step) until the end; then the old scene leaves the stage and is cleaned up,
// and the new one becomes the running scene. Touch dispatch is off meanwhile.
class TransitionMoveIn : public Scene {
 public:
  enum class From { Left, Right };
  static TransitionMoveIn* create(float duration, Scene* incoming, From from);
  Scene* incoming() const { return in_.get(); }
  Scene* outgoing() const { return out_.get(); }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer* r, const AffineTransform& parent) override;
  // Which scene a dump shows: the new one.
  Scene* sceneForDump() const { return in_.get(); }

 protected:
  TransitionMoveIn(float duration, Scene* incoming, From from);

 private:
  void finish();
  float duration_;
  RefPtr<Scene> in_, out_;
  From from_;
};

}  // namespace engine
