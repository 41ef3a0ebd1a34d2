/*
 * Stores a colour, opacity and size on the node at initialisation and submits one quad without a
 * texture in draw.
 */
#include "engine/scene/color_layer.h"

#include "engine/runtime/director.h"
#include "engine/scene/quad.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
  const Size win = Director::instance().getWinSize();
  return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
  auto* l = new ColorLayer();
  if (!l->initWithColor(color, width, height)) {
    // Not autoreleased yet, so a layer that failed to initialise is deleted directly.
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

bool ColorLayer::initWithColor(Color4B color) {
  const Size win = Director::instance().getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
  // Layer::init sets the window size, so it has to run before setContentSize or it would overwrite
  // the requested size.
  if (!Layer::init()) return false;
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::draw(Renderer* r, const AffineTransform& world) {
  if (r) submitQuad(r, world, getContentSize(), nullptr, vertexColor(), blend_);
}

}  // namespace engine
