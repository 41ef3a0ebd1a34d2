/*
 * Rejects zero and negative sizes so that the scale divisions never divide by zero, and converts
 * points between frame and design space.
 */
#include "engine/runtime/view.h"

#include "engine/core/log.h"

namespace engine {

View& View::instance() {
  static View v;
  return v;
}

void View::setFrameSize(float width, float height) {
  if (width <= 0 || height <= 0) {
    log("ignoring frame size %gx%g", width, height);
    return;
  }
  frame_ = Size(width, height);
}

void View::setDesignResolutionSize(float width, float height) {
  if (width <= 0 || height <= 0) {
    log("ignoring design resolution %gx%g", width, height);
    return;
  }
  design_ = Size(width, height);
}

// With a 1536x2048 frame over a 768x1024 design both scales are 2, so pixel (200, 48) becomes
// (100, 1024 - 24) = (100, 1000).
Vec2 View::convertToGL(Vec2 view) const {
  return {view.x / scaleX(), design_.height - view.y / scaleY()};
}

Vec2 View::convertToUI(Vec2 design) const {
  return {design.x * scaleX(), (design_.height - design.y) * scaleY()};
}

}  // namespace engine
