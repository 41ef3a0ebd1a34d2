#pragma once

#include "engine/core/geometry.h"

namespace engine {

// The drawing surface as the game sees it: a frame in pixels and a design resolution
// stretched over it with exact fit (each axis by its own factor: no borders, no cropping).
class View {
 public:
  // The one drawing view of the process.
  static View& instance();

  void setFrameSize(float width, float height);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height);
  Size getDesignResolutionSize() const { return design_; }
  float scaleX() const { return frame_.width / design_.width; }
  float scaleY() const { return frame_.height / design_.height; }

  // View pixels (origin top-left) to design units (origin bottom-left), and back.
  Vec2 convertToGL(Vec2 view) const;
  Vec2 convertToUI(Vec2 design) const;

 private:
  Size frame_{768, 1024};
  Size design_{768, 1024};
};

}  // namespace engine
