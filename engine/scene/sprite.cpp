/*
 * Draws a texture stretched over the node's content rectangle. Size and texture are separate
 * state, so the picture can change without the rectangle changing.
 */
#include "engine/scene/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/assets/texture_cache.h"
#include "engine/scene/quad.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
  return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) { return autoreleased(new Sprite(texture)); }

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::Sprite(Texture* texture) : Sprite() { setTextureWithSize(texture); }

void Sprite::setTexture(Texture* texture) { texture_ = texture; }

void Sprite::setTextureWithSize(Texture* texture) {
  texture_ = texture;
  // A null texture gives a zero size.
  setContentSize(texture ? texture->contentSize() : Size());
}

std::string Sprite::textureName() const {
  if (!texture_) return {};
  const std::string& p = texture_->path();
  // "ui/a.png" gives "a.png"; a path without a slash is returned whole.
  const size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

void Sprite::draw(Renderer* r, const AffineTransform& world) {
  // The quad takes the content size, not the texture's own.
  if (r && texture_)
    submitQuad(r, world, getContentSize(), texture_.get(), vertexColor(), blend_, this);
}

void Sprite::dumpFields(nlohmann::json& out) const { out["texture"] = textureName(); }

}  // namespace engine
