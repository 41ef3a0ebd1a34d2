#pragma once

#include <memory>
#include <string>

#include "engine/assets/font.h"
#include "engine/assets/texture.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

// TTF text in design units (size = em height in design space). Lines split at "\n", each
// centred; anchor (0.5, 0.5); the content size is the text block. The text is rasterised
// when it is set and kept as a texture for drawing; the colour tints it.
class Label : public Node {
 public:
  static Label* create(const std::string& text, const std::string& font_name, float size);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  float getFontSize() const { return size_; }
  Texture* getTexture() const { return texture_.get(); }

  void draw(Renderer* r, const AffineTransform& world) override;

 protected:
  Label(const std::string& font_name, float size);
  void dumpFields(nlohmann::json& out) const override;

 private:
  std::shared_ptr<Font> font_;
  std::string font_name_;
  std::string text_;
  float size_;
  RefPtr<Texture> texture_;
};

}  // namespace engine
