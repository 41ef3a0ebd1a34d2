#pragma once

#include <string>

#include "engine/assets/texture.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

// A picture on the stage. Made from a file through the texture cache, its content size is
// the picture's size; setting another texture later keeps that size (the new picture is
// drawn over the same rectangle). Anchor (0.5, 0.5). The sprite retains its texture.
class Sprite : public Node {
 public:
  // A missing picture gives a sprite with an empty texture (the cache logs it once).
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture* texture);

  void setTexture(Texture* texture);
  // Frame animations: the new picture at its own size.
  void setTextureWithSize(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }
  // The file name of the picture shown ("kakdi2.png"), empty for in-memory textures.
  std::string textureName() const;

  void draw(Renderer* r, const AffineTransform& world) override;

 protected:
  Sprite();
  explicit Sprite(Texture* texture);
  void dumpFields(nlohmann::json& out) const override;

 private:
  RefPtr<Texture> texture_;
  std::string file_;
  BlendFunc blend_ = blend::NORMAL;
};

}  // namespace engine
