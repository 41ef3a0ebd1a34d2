#pragma once

#include <string>

#include "engine/assets/image.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/render_target.h"
#include "engine/scene/sprite.h"

namespace engine {

// An offscreen picture on the stage: nodes are drawn into it between `begin` and `end`, and
// its display sprite (a child, centred on the node) shows the result. It never draws itself
// into itself: its own picture is skipped while it is open. Without a drawing context every
// call is harmless and the picture stays empty.
class RenderTexture : public Node {
 public:
  // A target of w x h pixels whose design space is 0..w x 0..h; null (after one log line)
  // for a size below 1.
  static RenderTexture* create(int width, int height);

  void begin();
  void end();
  // Clears to straight RGBA in 0..1.
  void clear(float r, float g, float b, float a);
  // Draws `node` and its children into the open target, as if it stood under a parent whose
  // transform into the target is `parent` (by default: at the root).
  void drawNode(Node* node, const AffineTransform& parent = AffineTransform::identity());
  // Restricts writing to some channels until set back (alpha-only stamps).
  void setColorMask(bool r, bool g, bool b, bool a);
  // The pixels, upright; empty without a drawing context.
  Image newImage();
  // Saves the pixels as PNG without alpha; false (one log line) on failure.
  bool saveToFile(const std::string& path);
  Sprite* getSprite() const { return sprite_; }

 protected:
  explicit RenderTexture(RenderTarget* target);

 private:
  RefPtr<RenderTarget> target_;
  Sprite* sprite_ = nullptr;
};

}  // namespace engine
