/*
 * Turns text into a texture whenever the string is set, so drawing only has to submit one quad.
 */
#include "engine/scene/label.h"

#include <nlohmann/json.hpp>

#include "engine/assets/texture_cache.h"
#include "engine/scene/quad.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& font_name, float size) {
  auto* l = autoreleased(new Label(font_name, size));
  l->setString(text);
  return l;
}

Label::Label(const std::string& font_name, float size)
    : font_(Font::byName(font_name)), font_name_(font_name), size_(size) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Label::setString(const std::string& text) {
  text_ = text;
  // Without a font the text is still stored, but no texture is made and draw shows nothing.
  if (!font_) return;
  Font::Raster raster = font_->render(text, size_);
  setContentSize(raster.size);
  // Later strings refill the same Texture object, so a pointer from getTexture stays valid while
  // the label holds it.
  if (!texture_)
    texture_ = Texture::createFromImage(std::move(raster.image), "label:" + font_name_);
  else
    texture_->setImage(std::move(raster.image));
  // On the scene's atlas page the text costs no draw call of its own.
  TextureCache::instance().packImage(texture_.get());
}

void Label::draw(Renderer* r, const AffineTransform& world) {
  // A raster without width submits no quad.
  if (r && texture_ && texture_->pixelsWide() > 0)
    submitQuad(r, world, getContentSize(), texture_.get(), vertexColor(), blend::NORMAL, this);
}

void Label::dumpFields(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace engine
