/*
 * Splits an RGBA colour into the node's colour and opacity, and joins them again as the vertex
 * colour of one untextured quad.
 */
#include "engine/scene/color_layer.h"

#include "engine/scene/quad.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
  auto* l = new ColorLayer();
  if (!l->initWithColor(color)) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
  auto* l = new ColorLayer();
  if (!l->initWithColor(color, width, height)) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

bool ColorLayer::initWithColor(Color4B color) {
  if (!Layer::init()) return false;
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
  if (!initWithColor(color)) return false;
  // Must follow the base initialiser, whose stage filling would overwrite this size; setting a
  // size also ends that filling.
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::draw(Renderer* r, const AffineTransform& world) {
  // A null renderer draws nothing.
  if (r) submitQuad(r, world, getContentSize(), nullptr, vertexColor(), blend_, this);
}

}  // namespace engine
