#pragma once

#include "engine/scene/layer.h"

namespace engine {

// A layer that fills its content rectangle with one RGBA colour.
class ColorLayer : public Layer {
 public:
  // The layer fills the stage.
  static ColorLayer* create(Color4B color);
  static ColorLayer* create(Color4B color, float width, float height);
  bool initWithColor(Color4B color, float width, float height);
  // The layer fills the stage.
  bool initWithColor(Color4B color);
  void draw(Renderer* r, const AffineTransform& world) override;
  void setBlendFunc(BlendFunc b) { blend_ = b; }

 protected:
  ColorLayer() = default;

 private:
  BlendFunc blend_ = blend::NORMAL;
};

}  // namespace engine
