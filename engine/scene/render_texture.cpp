/*
 * Pairs an offscreen target with a child sprite that shows the target's texture. Opening,
 * clearing, closing and reading pixels go straight to the target, while drawNode and setColorMask
 * act on whichever renderer is current and do nothing when there is none.
 */
#include "engine/scene/render_texture.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
  if (width < 1 || height < 1) {
    log("render texture of %dx%d pixels refused", width, height);
    return nullptr;
  }
  return autoreleased(new RenderTexture(RenderTarget::create(width, height)));
}

RenderTexture::RenderTexture(RenderTarget* target) : target_(target) {
  const Size size(static_cast<float>(target->width()), static_cast<float>(target->height()));
  setContentSize(size);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  sprite_ = Sprite::createWithTexture(target->texture());
  sprite_->setContentSize(size);
  // The sprite's anchor is its middle, so half the size centres it: a 200x100 target puts it at
  // (100, 50).
  sprite_->setPosition(size.width / 2, size.height / 2);
  sprite_->setName("sprite");
  // sprite_ holds no reference of its own.
  addChild(sprite_);
}

void RenderTexture::begin() { target_->begin(); }
void RenderTexture::end() { target_->end(); }
void RenderTexture::clear(float r, float g, float b, float a) { target_->clear(r, g, b, a); }

void RenderTexture::drawNode(Node* node, const AffineTransform& parent) {
  if (Renderer* r = Renderer::current(); r && node) node->visit(r, parent);
}

void RenderTexture::setColorMask(bool r, bool g, bool b, bool a) {
  if (Renderer* renderer = Renderer::current()) renderer->setColorMask(ColorMask{r, g, b, a});
}

Image RenderTexture::newImage() { return target_->readPixels(); }

bool RenderTexture::saveToFile(const std::string& path) { return target_->saveToPng(path); }

}  // namespace engine
